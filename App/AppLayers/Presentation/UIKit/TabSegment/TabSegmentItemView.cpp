#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<TabSegmentItemView> TabSegmentItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<TabSegmentItemView>(new TabSegmentItemView(frame));
    view->setupViews();
    return view;
}

void TabSegmentItemView::setupViews() {
    addSubview(btnTab_);
    btnTab_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    const auto label = btnTab_->titleLabel();
    label->setFont(UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.1);
    uikit::tap(btnTab_).bind(tap_).disposed(bag_);
    layer().setShadowColor(uikit::UIColor::gray());
    layer().setShadowOffset({0, 2});
    layer().setShadowRadius(3);
    layer().setShadowOpacity(0.2F);
    roundCorners(*btnTab_, 4);
}

void TabSegmentItemView::updateAppearance() {
    const auto& colors = UIConfig::shared().colors;
    btnTab_->setBackgroundColor(isSelected_ ? colors.grayscale.white : uikit::UIColor::clear());
    btnTab_->setTitleColor(isSelected_ ? colors.grayscale.black_231F20 : colors.blue.blue_002E81,
                           uikit::UIButton::State::normal);
}
