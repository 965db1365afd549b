/*
 * Lays out a check-box row and keeps its mark and colours in step with two flags, selected and
 * disabled. A tap on the button passes a filter on the disabled flag, then flips the state through
 * `setSelected`, and only then reaches the callback and the relay. Both setters store their flag
 * before asking `updateCheckImage` for a picture, because that method reads the disabled flag
 * itself.
 */
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

namespace {

// An empty text counts as blank too, since the search finds nothing in it; " a" does not.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\n\r\v\f") == std::string::npos; }

}  // namespace

std::shared_ptr<CheckBoxView> CheckBoxView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<CheckBoxView>(new CheckBoxView(frame));
    view->setupViews();
    return view;
}

void CheckBoxView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContent_);
    // Added after the stack, so it lies above the mark and the title and gets their touches.
    addSubview(btnBackground_);
    stvContent_->addArrangedSubview(imgLogo_);
    stvContent_->addArrangedSubview(lblTitle_);
    stvContent_->setSpacing(16);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setAxis(uikit::UILayoutAxis::horizontal);
    imgLogo_->setImage(R::image::icn_check_box_unselected().image());
    imgLogo_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    imgLogo_->setContentHuggingPriority(250, uikit::UILayoutAxis::horizontal);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_444444);
    // No title is set yet. A stack view leaves no room for a hidden child, so a lone mark has
    // neither an empty label nor the 16-point gap beside it.
    lblTitle_->setHidden(true);

    imgLogo_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{20, 20}); });
    btnBackground_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // The row owns the bag that holds this subscription; a strong pointer in the callbacks would
    // keep the row alive for good.
    const auto weak = weakAs<CheckBoxView>();
    uikit::tap(btnBackground_)
        .filter([weak](const rx::Unit&) {
            const auto row = weak.lock();
            return row && !row->isDisable_;
        })
        .subscribe([weak](const rx::Unit&) {
            // Held for the whole tap: a list rebuilds its rows, this one included, while it reports.
            const auto row = weak.lock();
            if (!row) return;
            // The state changes before anyone is told, so a handler that reads `selected()` gets
            // the value it was passed: from false, the row stores true and then reports true
            // twice.
            row->setSelected(!row->selected_);
            if (row->tap_) row->tap_(row->selected_);
            row->tapRelay_.accept(row->selected_);
        })
        .disposed(bag_);
}

void CheckBoxView::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
    lblTitle_->setHidden(isBlank(title_));
}

void CheckBoxView::setSelected(bool selected) {
    selected_ = selected;
    // While the row is disabled the new state is stored without a redraw; `setIsDisable` later
    // draws the mark from the stored value.
    if (!isDisable_) updateCheckImage(selected_);
}

void CheckBoxView::setIsDisable(bool disable) {
    isDisable_ = disable;
    const auto& grayscale = UIConfig::shared().colors.grayscale;
    lblTitle_->setTextColor(isDisable_ ? grayscale.gray_828282 : grayscale.black_444444);
    updateCheckImage(selected_);
}

// Picks one of four pictures from the argument and the stored disabled flag.
void CheckBoxView::updateCheckImage(bool selected) {
    const auto& asset = selected ? (isDisable_ ? R::image::icn_check_box_selected_disable() : R::image::icn_check_box_select())
                                 : (isDisable_ ? R::image::icn_check_box_unselected_disable()
                                               : R::image::icn_check_box_unselected());
    imgLogo_->setImage(asset.image());
}
