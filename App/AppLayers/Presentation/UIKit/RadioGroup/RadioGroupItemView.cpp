/*
 * Builds one radio row and keeps its look in step with its two flags. A transparent button covers
 * the row; a tap on it flips the selected flag, repaints the row, then tells the callback and
 * after it the stream. The setters only store their values, so whoever changes a flag from outside
 * must call `updateAppearance()` for it to show.
 */
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupItemView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<RadioGroupItemView> RadioGroupItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<RadioGroupItemView>(new RadioGroupItemView(frame));
    // Runs once the shared_ptr exists, because the tap handler set up there needs a weak reference
    // to the view.
    view->setupViews();
    return view;
}

void RadioGroupItemView::setupViews() {
    const auto& look = UIConfig::shared();
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(0);
    ivIcon_->setContentMode(uikit::UIViewContentMode::center);
    addSubview(lblTitle_);
    addSubview(ivIcon_);
    // Added last so that it lies above the title and the mark and receives taps anywhere in the
    // row.
    addSubview(btnBackground_);
    btnBackground_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    ivIcon_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.size().equalTo(uikit::CGSize{16, 16});
        make.centerY().equalToSuperview();
    });
    lblTitle_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(ivIcon_->rightAnchor()).offset(16);
        make.top().bottom().equalToSuperview().inset(10);
        make.right().equalToSuperview();
    });
    uikit::tap(btnBackground_)
        .subscribe([weak = weakAs<RadioGroupItemView>()](const rx::Unit&) {
            // Held for the whole tap: the group may rebuild its rows while it hears of it.
            const auto row = weak.lock();
            if (!row) return;
            // A plain toggle: the row knows nothing of its neighbours, so a tap on a marked row
            // unmarks it here, and keeping one choice is left to the listener.
            row->selected_ = !row->selected_;
            row->updateAppearance();
            row->selection_(row->selected_);
            row->selectionRelay_.accept(row->selected_);
        })
        .disposed(bag_);
    selected_ = false;
    updateAppearance();
}

void RadioGroupItemView::updateAppearance() {
    const auto& grayscale = UIConfig::shared().colors.grayscale;
    // Disabling the button is what stops taps, so the enabled flag has no effect on them until
    // this runs.
    btnBackground_->setEnabled(isEnabled_);
    lblTitle_->setTextColor(isEnabled_ ? grayscale.black_231F20 : grayscale.gray_828282);
    const auto& asset = selected_ ? (isEnabled_ ? R::image::icn_radio_button_selected()
                                                : R::image::icn_radio_button_selected_disable())
                                  : (isEnabled_ ? R::image::icn_radio_button_unselect()
                                                : R::image::icn_radio_button_unselected_disable());
    ivIcon_->setImage(asset.image());
}
