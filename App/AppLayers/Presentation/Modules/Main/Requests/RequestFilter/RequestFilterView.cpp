/*
 * Lays out the request filter: a header on top, a column with the account field and the status
 * choice, and a bar with the reset and apply buttons at the bottom. `create` builds the view tree
 * first and the constraints after it, since these refer to superviews and neighbours. Nothing here
 * reacts to input; the view only sets up texts, look and positions.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<RequestFilterView> RequestFilterView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestFilterView> view(new RequestFilterView(frame));
    view->setupViews();
    view->setupConstraints();
    return view;
}

void RequestFilterView::setupViews() {
    const auto& look = UIConfig::shared();
    // Gives the heavy weight of the family, whatever its name says. It borrows `look` by reference
    // and is used only within this method.
    const auto semibold = [&look](uikit::CGFloat size) {
        return look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), size);
    };
    setBackgroundColor(look.colors.grayscale.white);
    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("filter_requestFilter_title")});

    stvStatusContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvStatusContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvStatusContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvStatusContainer_->setSpacing(24);
    tfRequestAccount_->configuration.hint.accept(LocalizationService::localized("filter_requestFilter_requestField_hint"));
    lblTitleRequestStatus_->setText(LocalizationService::localized("filter_requestFilter_requestStatus_title"));
    lblTitleRequestStatus_->setFont(semibold(17));
    lblTitleRequestStatus_->setTextColor(look.colors.grayscale.black_231F20);

    bottomContainer_->setBackgroundColor(look.colors.grayscale.white);
    // The negative height throws the shadow upwards, onto the content above the bar.
    bottomContainer_->layer().setShadowOffset({0, -3});
    bottomContainer_->layer().setShadowColor(look.colors.grayscale.gray_C4C4C4);
    // An opacity of 7 is kept within 1: a full shadow.
    bottomContainer_->layer().setShadowOpacity(7.0f);
    // Clipping would cut off the shadow, which lies outside the bar's bounds.
    bottomContainer_->setClipsToBounds(false);

    stvButtonContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvButtonContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    // Both buttons get the same width: in a view 375 wide, 375 - 2 * 20 - 10 leaves 325, or 162.5
    // each.
    stvButtonContainer_->setDistribution(uikit::UIStackView::Distribution::fillEqually);
    stvButtonContainer_->setSpacing(10);
    btnReset_->setTitle(LocalizationService::localized("filter_requestFilter_buttonReset_title"), uikit::UIControl::State::normal);
    btnReset_->titleLabel()->setFont(semibold(16));
    btnReset_->setTitleColor(look.colors.grayscale.gray_828282, uikit::UIControl::State::normal);
    btnApply_->setTitle(LocalizationService::localized("filter_requestFilter_buttonSave_title"), uikit::UIControl::State::normal);

    addSubview(headerView_);
    addSubview(stvStatusContainer_);
    addSubview(bottomContainer_);
    stvStatusContainer_->addArrangedSubview(tfRequestAccount_);
    stvStatusContainer_->addArrangedSubview(lblTitleRequestStatus_);
    stvStatusContainer_->addArrangedSubview(chbStatusRequest_);
    // Widens the gap after the account field to 30, while the other gaps stay at 24.
    stvStatusContainer_->setCustomSpacing(30, *tfRequestAccount_);
    bottomContainer_->addSubview(stvButtonContainer_);
    stvButtonContainer_->addArrangedSubview(btnReset_);
    stvButtonContainer_->addArrangedSubview(btnApply_);
}

void RequestFilterView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    stvStatusContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor()).offset(21);
        make.left().right().equalToSuperview().inset(20);
        // An upper limit and not an equality, so the column keeps its natural height and isn't
        // stretched down to the bar.
        make.bottom().lessThanOrEqualTo(bottomContainer_->topAnchor()).offset(-10);
    });
    // The bar runs to the view's very bottom edge and has no height of its own. Its height follows
    // from the buttons: 12 + 40 + 12 = 64, plus the bottom safe area, so an inset of 34 gives 98.
    bottomContainer_->makeConstraints([](ConstraintMaker& make) { make.left().right().bottom().equalToSuperview(); });
    stvButtonContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(12);
        make.left().right().equalToSuperview().inset(20);
        make.bottom().equalTo(safeAreaLayoutGuide()).offset(-12);
    });
    // The casts give the list one element type, which the loop needs.
    for (const std::shared_ptr<uikit::UIView>& button : {std::static_pointer_cast<uikit::UIView>(btnReset_),
                                                        std::static_pointer_cast<uikit::UIView>(btnApply_)})
        button->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(40); });
}
