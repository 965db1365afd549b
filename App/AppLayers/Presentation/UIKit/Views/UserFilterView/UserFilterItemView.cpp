/*
 * Builds a row of a radio image, a title and an edit button, with a select button laid over
 * everything to the left of the edit button. configure() fills in the title and the radio image,
 * and bindOutput() connects the two buttons to the caller's relays. The two are independent and
 * can be repeated, as happens when a row is reused.
 */
#include "App/AppLayers/Presentation/UIKit/Views/UserFilterView/UserFilterItemView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<UserFilterItemView> UserFilterItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<UserFilterItemView>(new UserFilterItemView(frame));
    view->setupAppearance();
    view->addSubview(view->ivSelectionIcon_);
    view->addSubview(view->lblTitle_);
    view->addSubview(view->btnEdit_);
    // Added last, so it lies above the icon and the title and receives the taps made on them.
    view->addSubview(view->btnSelect_);
    // Needs all four views in place, because the constraints tie them to the row and to one
    // another.
    view->setupConstraints();
    return view;
}

void UserFilterItemView::setupAppearance() {
    const auto& look = UIConfig::shared();
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(0);
    btnEdit_->setImage(R::image::icn_editFilter().image(), uikit::UIControl::State::normal);
}

// The title, 13 points from the top and the bottom, decides the row's height: a text 20 points
// high gives 46, and each further line adds to it.
void UserFilterItemView::setupConstraints() {
    // Its image's size; the title takes the rest of the row.
    ivSelectionIcon_->setContentHuggingPriority(1000, uikit::UILayoutAxis::horizontal);
    ivSelectionIcon_->setContentCompressionResistancePriority(1000, uikit::UILayoutAxis::horizontal);
    ivSelectionIcon_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.centerY().equalToSuperview();
    });
    const auto icon = ivSelectionIcon_;
    const auto editButton = btnEdit_;
    // A long name wraps before the edit button instead of running under it.
    lblTitle_->makeConstraints([icon, editButton](ConstraintMaker& make) {
        make.left().equalTo(icon->rightAnchor()).offset(16);
        make.right().equalTo(editButton->leftAnchor());
        make.top().bottom().equalToSuperview().inset(13);
    });
    // Tied to the top, not centred, so it stays beside the first line of a long name. With 44
    // points of width and 8 of margin, the title ends 52 points from the row's right edge.
    btnEdit_->makeConstraints([](ConstraintMaker& make) {
        make.right().equalToSuperview().inset(8);
        make.size().equalTo(uikit::CGSize{44, 44});
        make.top().equalToSuperview();
    });
    const auto edit = btnEdit_;
    // Ends where the edit button begins, so the two tap areas share no point and a tap reports
    // either a selection or an edit.
    btnSelect_->makeConstraints([edit](ConstraintMaker& make) {
        make.left().top().bottom().equalToSuperview();
        make.right().equalTo(edit->leftAnchor());
    });
}

void UserFilterItemView::configure(std::optional<Model> model) {
    // None is stored as well, so model() can be empty while the old title and mark are still
    // shown.
    model_ = std::move(model);
    if (!model_) return;
    lblTitle_->setText(model_->title);
    ivSelectionIcon_->setImage(model_->selected ? R::image::icn_radio_button_selected().image()
                                                : R::image::icn_radio_button_unselect().image());
}

// The new subscriptions are gathered in a fresh bag that then takes the old one's place.
void UserFilterItemView::bindOutput(const rx::PublishRelay<rx::Unit>& select, const rx::PublishRelay<rx::Unit>& edit) {
    rx::DisposeBag bag;
    uikit::tap(btnSelect_).bind(select).disposed(bag);
    uikit::tap(btnEdit_).bind(edit).disposed(bag);
    // Dropping the previous bag ends the subscriptions in it. Adding to that bag instead would
    // send one tap to the relays of the earlier row as well.
    bag_ = std::move(bag);
}
