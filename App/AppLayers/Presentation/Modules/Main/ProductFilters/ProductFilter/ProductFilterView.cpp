/*
 * Builds the filter screen's view tree: a header with a reset button, and below it a vertical
 * stack with the saved set field, the chips of chosen values, the filter controls and a bar with
 * the save and apply buttons. The constructor creates the parts, and create then styles, nests and
 * pins them in that order. Nothing here reacts to input or fills in filters.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterScreenParts.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionView.h"

using namespace uikit;

// Members are initialised in the order of their declaration, so itemsLayout_ must be declared
// before cvSelectedFilterTags_, which is created with it.
ProductFilterView::ProductFilterView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      btnHeaderReset_(HeaderButtonWithTitle::create()),
      mainContentStack_(UIStackView::create()),
      tfUserFilter_(PickerInputView::create()),
      stvButtonContainer_(UIStackView::create()),
      btnSave_(CommonButton::create(CommonButton::Style::solidBlue)),
      btnApply_(CommonButton::create(CommonButton::Style::solidRed)),
      filterView_(FilterContainerView::create()),
      itemsLayout_(AlignedCollectionViewFlowLayout::create(HorizontalAlignment::left, VerticalAlignment::top)),
      cvSelectedFilterTags_(UICollectionView::create(CGRect{0, 0, 320, 80}, itemsLayout_)),
      bottomContainer_(UIView::create()) {}

std::shared_ptr<ProductFilterView> ProductFilterView::create(CGRect frame) {
    std::shared_ptr<ProductFilterView> view(new ProductFilterView(frame));
    // Subviews are nested before they are constrained, because constraints between views need a
    // common ancestor.
    view->setupAppearance();
    view->setupSubviews();
    view->setupConstraints();
    return view;
}

void ProductFilterView::setupAppearance() {
    const auto& colors = UIConfig::shared().colors;
    setBackgroundColor(colors.grayscale.white);
    mainContentStack_->setAxis(UILayoutAxis::vertical);
    mainContentStack_->setAlignment(UIStackView::Alignment::fill);
    mainContentStack_->setDistribution(UIStackView::Distribution::fill);
    setupChipList(*cvSelectedFilterTags_, *itemsLayout_);
    setupResetButton(*headerView_, btnHeaderReset_);
    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("filter_filterView_title")});
    setupBottomBar(*bottomContainer_, *stvButtonContainer_);

    tfUserFilter_->tfInput()->configuration.hint.accept(
        LocalizationService::localized("filter_filterView_set_unselected_hint"));
    tfUserFilter_->tfInput()->configuration.rightIcon.accept(R::image::icn_dropDown().image());
    btnApply_->setTitle(LocalizationService::localized("filter_filterView_buttonApply_title"), UIControl::State::normal);
    btnSave_->setTitle(LocalizationService::localized("filter_filterView_buttonSave_title"), UIControl::State::normal);
}

void ProductFilterView::setupSubviews() {
    addSubview(headerView_);
    addSubview(mainContentStack_);
    // Insets run top, left, bottom, right: both rows get 20 at the sides, and the set field also
    // gets 14 below it.
    const auto setContainer = wrapped(*tfUserFilter_, UIEdgeInsets{0, 20, 14, 20});
    const auto chipContainer = wrapped(*cvSelectedFilterTags_, UIEdgeInsets{0, 20, 0, 20});
    // The list order is the order from top to bottom. The explicit conversion of filterView_ is
    // needed because a braced list in a range-for must have elements of one type.
    for (const std::shared_ptr<UIView>& view : {setContainer, chipContainer, std::shared_ptr<UIView>(filterView_), bottomContainer_})
        mainContentStack_->addArrangedSubview(view);
    bottomContainer_->addSubview(stvButtonContainer_);
    stvButtonContainer_->addArrangedSubview(btnSave_);
    stvButtonContainer_->addArrangedSubview(btnApply_);
    // The wrapper is hidden, not just the field, so the stack gives up the whole row including its
    // bottom inset. The set field therefore starts out not shown.
    setContainer->setHidden(true);
}

void ProductFilterView::setupConstraints() {
    pinUnderHeader(*this, *headerView_, *mainContentStack_);
    // The chip list's height constraint is kept in a member, so it can still be reached after this
    // method returns.
    cvSelectedFilterTagsHeight_ = chipListHeight(*cvSelectedFilterTags_);
    pinBottomBar(*bottomContainer_, *stvButtonContainer_, *btnSave_, *btnApply_);
}
