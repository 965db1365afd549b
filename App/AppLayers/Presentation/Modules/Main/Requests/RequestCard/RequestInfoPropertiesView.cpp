/*
 * Turns a list of items into a vertical stack of title and value pairs. The factory pins the stack
 * inside the view once; after that, setItems discards the old rows and builds new ones, so no
 * label is reused or updated in place.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoPropertiesView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/UILabel.h"

using uikit::ConstraintMaker;

// The constructor is protected, which rules out std::make_shared, and it leaves the stack
// unplaced; setupViews has to run before the view is of use.
std::shared_ptr<RequestInfoPropertiesView> RequestInfoPropertiesView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestInfoPropertiesView> view(new RequestInfoPropertiesView(frame));
    view->setupViews();
    return view;
}

void RequestInfoPropertiesView::setupViews() {
    addSubview(stvContent_);
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setSpacing(12);
    stvContent_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(8);
        make.bottom().equalToSuperview().inset(16);
        make.left().right().equalToSuperview().inset(20);
    });
}

// Rows keep the order of the list, and duplicates or empty values still get a row of their own. An
// empty list clears the view down to the stack's margins, 8 above and 16 below.
void RequestInfoPropertiesView::setItems(const std::vector<Item>& items) {
    removeAllSubviews(*stvContent_);
    const auto& look = UIConfig::shared();
    for (const auto& item : items) {
        const auto row = uikit::UIStackView::create();
        row->setAxis(uikit::UILayoutAxis::vertical);
        row->setSpacing(4);
        const auto title = uikit::UILabel::create();
        title->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
        title->setTextColor(look.colors.grayscale.gray_828282);
        // Zero means no limit on lines, so a long text wraps and makes its row taller.
        title->setNumberOfLines(0);
        title->setText(item.title);
        const auto value = uikit::UILabel::create();
        value->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
        value->setTextColor(look.colors.grayscale.black_444444);
        value->setNumberOfLines(0);
        value->setText(item.value);
        row->addArrangedSubview(title);
        row->addArrangedSubview(value);
        stvContent_->addArrangedSubview(row);
    }
}
