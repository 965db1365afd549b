/*
 * Assembles the catalogue screen in a fixed order: construct, configure, add subviews, then
 * constrain. Constraints name superviews and siblings, so the tree has to be complete before they
 * are made. The grid fills the safe area and the header lies over it, with the title row and the
 * search field stacked inside.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogItemView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

using uikit::ConstraintMaker;

// The grid's frame here is provisional, as its constraints set the real one. The contract strip
// takes the shared container, so that has to be ready before a view is created.
CatalogView::CatalogView(uikit::CGRect frame)
    : UIView(frame),
      contractInfo_(ContractInfoView::create(DependencyProvider::shared().container())),
      cvItems_(uikit::UICollectionView::create({0, 0, 320, 80}, itemsLayout_)) {}

std::shared_ptr<CatalogView> CatalogView::create(uikit::CGRect frame) {
    // The constructor is protected, which rules out std::make_shared; the setup steps run once a
    // shared_ptr already owns the view.
    std::shared_ptr<CatalogView> view(new CatalogView(frame));
    view->configureViews();
    view->addSubviews();
    view->makeConstraints();
    return view;
}

void CatalogView::configureViews() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    cvItems_->setBackgroundColor(look.colors.grayscale.white);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setText(LocalizationService::localized("catalog_main_title"));
    // Turns on self-sizing, so cells determine their own size instead of taking a fixed item size.
    itemsLayout_->estimatedItemSize = uikit::UICollectionViewFlowLayout::automaticSize;
    itemsLayout_->minimumLineSpacing = CatalogItemView::lineSpacing;
    itemsLayout_->minimumInteritemSpacing = CatalogItemView::interitemSpacing;
    cvItems_->setShowsVerticalScrollIndicator(false);
    cvItems_->setContentInset({0, CatalogItemView::sideInset, 20, CatalogItemView::sideInset});
    // The grid rests at its insets, as lists do at their first layout.
    cvItems_->setContentOffset({-CatalogItemView::sideInset, 0}, false);
    btnMenu_->setContentCompressionResistancePriority(750, uikit::UILayoutAxis::horizontal);
    btnMenu_->setImage(R::image::icn_list_menu().image(), uikit::UIControl::State::normal);
    headerView_->setTopContent(contractInfo_);
    headerView_->setDisplayCentralContent(false);
    headerView_->centralContainer()->setHidden(true);
    headerView_->setTitle(HeaderViewTitle{std::static_pointer_cast<uikit::UIView>(stvHeaderTitleContainer_)});
    stvHeaderTitleContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvHeaderTitleContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvHeaderTitleContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvHeaderTitleContainer_->setSpacing(20);
    aivLoading_->setHidesWhenStopped(true);
    catalogRetryView_->setHidden(true);
    // The field acts as a button on this screen: the controller attaches a tap gesture to it and
    // forwards taps as searchTap.
    tvSearch_->configuration.enabled.accept(false);
}

void CatalogView::addSubviews() {
    // Later siblings are drawn on top, so this order puts the header over the grid, the retry
    // block over both and the spinner above them all.
    addSubview(cvItems_);
    addSubview(headerView_);
    addSubview(catalogRetryView_);
    addSubview(aivLoading_);
    titleView_->addSubview(lblTitle_);
    titleView_->addSubview(btnMenu_);
    stvHeaderTitleContainer_->addArrangedSubview(titleView_);
    stvHeaderTitleContainer_->addArrangedSubview(wrapped(*tvSearch_, uikit::UIEdgeInsets{0, 20, 40, 20}));
}

void CatalogView::makeConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // Kept because the controller hands this constraint to observeScroll. It is tied to the
        // superview, not the safe area, so the header can start at the very top edge.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    titleView_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(60); });
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.centerY().equalToSuperview();
        // Matches the width of the menu button, so a long title ends where the button begins: in a
        // 390-point row it spans from 20 to 330.
        make.right().equalToSuperview().offset(-60);
    });
    btnMenu_->makeConstraints([](ConstraintMaker& make) {
        make.right().top().bottom().equalToSuperview();
        make.width().equalTo(60);
    });
    cvItems_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    aivLoading_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(cvItems_); });
    catalogRetryView_->makeConstraints([this](ConstraintMaker& make) {
        // Starting at the header's bottom keeps the menu and the contract strip uncovered while
        // the retry block is shown.
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().right().bottom().equalTo(safeAreaLayoutGuide());
    });
}
