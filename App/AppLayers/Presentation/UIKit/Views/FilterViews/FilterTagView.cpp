/*
 * Stacks a label and a cross over a button that fills a rounded chip, and turns the button's taps
 * into a callback followed by a stream event. Creation takes the starting colours from the shared
 * configuration. setupViews subscribes to the colour relays, so a later colour repaints the chip,
 * and then calls setupBindings, which handles only the taps.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterTagView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

std::shared_ptr<FilterTagView> FilterTagView::create(uikit::CGRect frame) {
    const auto& colors = UIConfig::shared().colors;
    auto view = std::shared_ptr<FilterTagView>(new FilterTagView(
        frame, Configuration{.backgroundColor = rx::BehaviorRelay<uikit::UIColor>(colors.blue.blue_F1F7FD),
                             .textColor = rx::BehaviorRelay<uikit::UIColor>(colors.blue.blue_004391)}));
    view->setupViews();
    return view;
}

void FilterTagView::setupViews() {
    // Added first so that it lies under the label and the cross.
    addSubview(btnClose_);
    addSubview(lblTitle_);
    addSubview(imgButtonClose_);
    config.backgroundColor.asObservable()
        .bind(rx::Binder<uikit::UIColor>(weakAs<FilterTagView>(),
                                         [](FilterTagView& chip, const uikit::UIColor& color) { chip.setBackgroundColor(color); }))
        .disposed(bag_);
    config.textColor.asObservable()
        .bind(rx::Binder<uikit::UIColor>(lblTitle_, [](uikit::UILabel& label, const uikit::UIColor& color) { label.setTextColor(color); }))
        .disposed(bag_);
    layer().setCornerRadius(15);
    setClipsToBounds(true);
    lblTitle_->setFont(UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 15));
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::center);
    // The label and the cross let touches through to the button under them.
    lblTitle_->setUserInteractionEnabled(false);
    imgButtonClose_->setUserInteractionEnabled(false);
    imgButtonClose_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    imgButtonClose_->setImage(R::image::icn_filter_tag_close().image());

    // The right inset leaves room for the cross: 12 to the edge plus its width of 16 makes 28, and
    // 2 points remain as a gap.
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(3);
        make.left().equalToSuperview().offset(12);
        make.right().equalToSuperview().inset(30);
    });
    // Priority 999 is just below required, so the fixed size of 16 wins when the chip is not
    // exactly 5 + 16 + 5 = 26 high.
    imgButtonClose_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(5).priority(999);
        make.right().equalToSuperview().inset(12).priority(999);
        make.size().equalTo(uikit::CGSize{16, 16});
    });
    btnClose_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    const auto screenWidth = uikit::UIScreen::main().bounds().width();
    // Caps a long title's chip: a screen 375 wide allows at most 325.
    makeConstraints([screenWidth](ConstraintMaker& make) { make.width().lessThanOrEqualTo(screenWidth - 40 - 10); });
    setupBindings();
}

void FilterTagView::setupBindings() {
    const auto weak = weakAs<FilterTagView>();
    uikit::tap(btnClose_)
        .subscribe([weak](const rx::Unit&) {
            // The chip's own bag holds this subscription, so a strong capture would form a cycle.
            const auto chip = weak.lock();
            if (!chip) return;
            // setTap accepts an empty function, and calling one would throw.
            if (chip->tap_) chip->tap_();
            chip->btnTapRelay_.accept(rx::Unit());
        })
        .disposed(bag_);
}

void FilterTagView::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}
