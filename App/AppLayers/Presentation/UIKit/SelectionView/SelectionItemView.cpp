/*
 * Lays out one list entry and fills it from a model. `setupViews` builds the fixed parts once and
 * shows the unselected mark; each `setModel` then writes the texts, the mark and the title's
 * weight from the new model. A tap is only passed on through the output: the row does not mark
 * itself, and its look changes when it is given another model or replaced.
 */
#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionItemView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<SelectionItemView> SelectionItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<SelectionItemView>(new SelectionItemView(frame));
    // Must follow the construction of the shared_ptr: the setup calls `shared_from_this()`, which
    // fails on an object that no shared_ptr owns yet.
    view->setupViews();
    return view;
}

void SelectionItemView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    applyModel();
}

void SelectionItemView::setupViews() {
    const auto& colors = UIConfig::shared().colors;
    addSubview(stvTitleContainer_);
    addSubview(imgSelectionLogo_);
    addSubview(separatorView_);
    stvTitleContainer_->addArrangedSubview(title_);
    stvTitleContainer_->addArrangedSubview(subTitle_);

    stvTitleContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvTitleContainer_->setAlignment(uikit::UIStackView::Alignment::leading);
    stvTitleContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvTitleContainer_->setSpacing(4);

    imgSelectionLogo_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    imgSelectionLogo_->setImage(updateSelection());
    imgSelectionLogo_->setContentHuggingPriority(250, uikit::UILayoutAxis::horizontal);

    title_->setFont(UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    title_->setTextColor(colors.grayscale.black_231F20);
    subTitle_->setFont(UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 13));
    subTitle_->setTextColor(colors.grayscale.gray_828282);
    // Hidden until a model brings a subtitle. A stack view gives a hidden arranged view no room,
    // so the row is then as high as its title needs.
    subTitle_->setHidden(true);

    // The gesture is on the whole row, so the space around the texts and the mark reacts to a tap
    // as well.
    uikit::whenRecognized(uikit::tapGesture(std::static_pointer_cast<uikit::UIView>(shared_from_this())))
        .map([](const auto&) { return rx::Unit{}; })
        .bind(output_.selected)
        .disposed(bag_);

    separatorView_->setBackgroundColor(colors.grayscale.gray_828282.withAlphaComponent(0.5));

    // The top and bottom offsets give the row its height: content plus 34. A title 20 high makes a
    // row of 54; with a subtitle 16 high and the spacing of 4 it is 74.
    stvTitleContainer_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(18);
        make.left().equalToSuperview().offset(20);
        make.bottom().equalToSuperview().offset(-16);
    });
    imgSelectionLogo_->makeConstraints([this](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.size().equalTo(uikit::CGSize{20, 20});
        make.right().equalToSuperview().offset(-20);
        // Ends the texts 12 before the mark. With the mark's 20 and the margins of 20 on both
        // sides, a row 320 wide leaves 248 for them.
        make.left().equalTo(stvTitleContainer_->rightAnchor()).offset(12);
    });
    separatorView_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(1);
    });
}

void SelectionItemView::applyModel() {
    // Without a model the views keep what they last showed, while `model()` already returns
    // nothing.
    if (!model_) return;
    title_->setText(model_->title);
    if (model_->subTitle) {
        subTitle_->setText(*model_->subTitle);
        // Both branches set the flag, so a row given a second model neither keeps an old subtitle
        // nor hides a new one.
        subTitle_->setHidden(false);
    } else {
        subTitle_->setHidden(true);
    }
    imgSelectionLogo_->setImage(updateSelection());
    // The weight is chosen again for each model, so a title goes back to regular when its entry is
    // no longer selected.
    const auto weight = model_->isSelected ? AppFonts::Weight::heavy : AppFonts::Weight::regular;
    title_->setFont(UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(weight), 17));
}

std::optional<uikit::UIImage> SelectionItemView::updateSelection() const {
    // The model is tested first because setup asks for the mark before any model is set; that case
    // gives the unselected one.
    return model_ && model_->isSelected ? R::image::icn_radio_button_selected().image()
                                        : R::image::icn_radio_button_unselect().image();
}
