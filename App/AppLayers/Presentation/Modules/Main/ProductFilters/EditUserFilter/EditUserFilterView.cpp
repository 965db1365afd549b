/*
 * Builds the editor's view tree in code, without any behaviour of its own. The constructor only
 * makes the parts; create then styles them, puts them into the tree and constrains them, in that
 * order. A vertical stack under the header holds the chips, the filter controls and the bottom
 * bar. Helpers shared by the filter screens do the common styling and pinning, and the height
 * constraint of the chip list is kept so that the controller can change it later.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterScreenParts.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/text/UILabel.h"

using namespace uikit;

// The collection view is constructed with itemsLayout_, so the layout has to be initialised before
// it; the order of the fields in the class decides that, not the order written here.
EditUserFilterView::EditUserFilterView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      btnHeaderReset_(HeaderButtonWithTitle::create()),
      stvTitleContainer_(UIStackView::create()),
      lblTitleHeaderView_(UILabel::create()),
      imgEditName_(UIButton::create()),
      stvButtonContainer_(UIStackView::create()),
      btnDelete_(CommonButton::create(CommonButton::Style::plainGray)),
      btnSave_(CommonButton::create(CommonButton::Style::solidRed)),
      mainContentStack_(UIStackView::create()),
      filterView_(FilterContainerView::create()),
      itemsLayout_(AlignedCollectionViewFlowLayout::create(HorizontalAlignment::left, VerticalAlignment::top)),
      cvSelectedFilterTags_(UICollectionView::create(CGRect{0, 0, 320, 80}, itemsLayout_)),
      bottomContainer_(UIView::create()) {}

// Subviews come before constraints because a constraint to a superview needs the view to be in the
// tree already, and the pencil's wrapper exists only after setupSubviews.
std::shared_ptr<EditUserFilterView> EditUserFilterView::create(CGRect frame) {
    std::shared_ptr<EditUserFilterView> view(new EditUserFilterView(frame));
    view->setupAppearance();
    view->setupSubviews();
    view->setupConstraints();
    return view;
}

void EditUserFilterView::setupAppearance() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    mainContentStack_->setAxis(UILayoutAxis::vertical);
    mainContentStack_->setAlignment(UIStackView::Alignment::fill);
    mainContentStack_->setDistribution(UIStackView::Distribution::fill);
    setupChipList(*cvSelectedFilterTags_, *itemsLayout_);
    setupResetButton(*headerView_, btnHeaderReset_);

    // The title is a custom view rather than plain text, because the name and the pencil share the
    // row. The plain container exists to give that row its margins.
    const auto titleContainer = UIView::create();
    titleContainer->addSubview(stvTitleContainer_);
    // Added to the container just above, since equalToSuperview needs a superview. A container 390
    // wide leaves the row 390 - 20 - 20 = 350; the bottom margin of 20 keeps the chips off the
    // name.
    stvTitleContainer_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
        make.top().equalToSuperview();
        make.bottom().equalToSuperview().offset(-20);
    });
    headerView_->setTitle(HeaderViewTitle{titleContainer});

    setupBottomBar(*bottomContainer_, *stvButtonContainer_);
    btnSave_->setTitle(LocalizationService::localized("filter_editUserFilter_saveButton_title"), UIControl::State::normal);
    btnDelete_->setTitle(LocalizationService::localized("filter_editUserFilter_deleteButton_title"),
                         UIControl::State::normal);

    lblTitleHeaderView_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitleHeaderView_->setTextColor(look.colors.grayscale.black_231F20);
    // Zero means no limit on lines, so a long name wraps and the header grows with it.
    lblTitleHeaderView_->setNumberOfLines(0);
    // 1000 is the required priority: the label does not stretch beyond its text, so the spare
    // width of the row goes to the pencil's container and the pencil stays next to the name.
    lblTitleHeaderView_->setContentHuggingPriority(1000, UILayoutAxis::horizontal);
    stvTitleContainer_->setAxis(UILayoutAxis::horizontal);
    stvTitleContainer_->setSpacing(10);
    stvTitleContainer_->setDistribution(UIStackView::Distribution::fill);
    stvTitleContainer_->setAlignment(UIStackView::Alignment::top);
    imgEditName_->setImage(R::image::icn_editFilter().image(), UIControl::State::normal);
}

void EditUserFilterView::setupSubviews() {
    addSubview(headerView_);
    addSubview(mainContentStack_);
    // The insets run top, left, bottom, right, so the chips keep 20 points from each side while
    // the filter controls below use the full width.
    const auto chipContainer = wrapped(*cvSelectedFilterTags_, UIEdgeInsets{0, 20, 0, 20});
    // The list's order is the order on screen from top to bottom. A braced list in a range-for
    // needs elements of one type, hence the explicit conversion of filterView_ to a plain view
    // pointer.
    for (const std::shared_ptr<UIView>& view : {chipContainer, std::shared_ptr<UIView>(filterView_), bottomContainer_})
        mainContentStack_->addArrangedSubview(view);
    // The wrapper lets the pencil keep its fixed size while the stack stretches the wrapper
    // itself.
    const auto pencilContainer = wrappedAlignedLeft(*imgEditName_);
    stvTitleContainer_->addArrangedSubview(lblTitleHeaderView_);
    stvTitleContainer_->addArrangedSubview(pencilContainer);
    bottomContainer_->addSubview(stvButtonContainer_);
    stvButtonContainer_->addArrangedSubview(btnDelete_);
    stvButtonContainer_->addArrangedSubview(btnSave_);
}

void EditUserFilterView::setupConstraints() {
    pinUnderHeader(*this, *headerView_, *mainContentStack_);
    // Kept because the number of chip rows changes with the choice; the controller refits the list
    // through this constraint.
    cvSelectedFilterTagsHeight_ = chipListHeight(*cvSelectedFilterTags_);
    pinBottomBar(*bottomContainer_, *stvButtonContainer_, *btnDelete_, *btnSave_);
    imgEditName_->makeConstraints([](ConstraintMaker& make) { make.width().height().equalTo(20); });
    // The superview here is the wrapper from setupSubviews; if the constraints were set up
    // earlier, this block would be skipped silently. Priority 750 is below required, so the
    // centring gives way when it conflicts with a required constraint.
    if (const auto pencilContainer = imgEditName_->superview()) {
        // The title row aligns its views to the top; a one-line name centres the pencil beside it.
        pencilContainer->makeConstraints([](ConstraintMaker& make) { make.centerY().equalToSuperview().priority(750); });
    }
}
