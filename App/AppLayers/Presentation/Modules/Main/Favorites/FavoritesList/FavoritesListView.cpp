/*
 * Builds the favourites screen's view tree and measures tiles for its grid. Both views are made by
 * a static create() that constructs the object first and configures it afterwards; for the main
 * view the order is appearance, subviews, constraints. The grid, the header, the two activity
 * indicators and the empty state are siblings, so the order in which they are added decides which
 * covers which. A hidden tile laid out with Auto Layout serves as a ruler: tileHeight() gives it a
 * width and a model and reads the height that results.
 */
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

using uikit::ConstraintMaker;

std::shared_ptr<FavoritesListView::EmptyView> FavoritesListView::EmptyView::create() {
    // The constructor is protected, which rules out make_shared; create() is the way to get a view
    // that is already set up.
    std::shared_ptr<EmptyView> view(new EmptyView());
    view->setupViews();
    return view;
}

void FavoritesListView::EmptyView::setupViews() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setText(LocalizationService::localized("favorites_empty_title"));
    lblDescr_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblDescr_->setTextColor(look.colors.grayscale.black_444444);
    lblDescr_->setText(LocalizationService::localized("favorites_empty_descr"));
    for (const auto& label : {lblTitle_, lblDescr_}) {
        label->setTextAlignment(uikit::NSTextAlignment::center);
        // Zero lifts the limit on lines, so a long translation wraps instead of being cut off.
        label->setNumberOfLines(0);
    }
    btnCatalog_->setTitle(LocalizationService::localized("favorites_empty_toCatalog"), uikit::UIControl::State::normal);
    btnCatalog_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(40); });
    contentStack_->setAxis(uikit::UILayoutAxis::vertical);
    contentStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    contentStack_->setAlignment(uikit::UIStackView::Alignment::center);
    contentStack_->setSpacing(0);
    contentStack_->addArrangedSubview(lblTitle_);
    contentStack_->addArrangedSubview(lblDescr_);
    contentStack_->addArrangedSubview(btnCatalog_);
    // With the general spacing at 0, the gaps are set one by one: 24 points under the title and 37
    // between the description and the button.
    contentStack_->setCustomSpacing(24, *lblTitle_);
    contentStack_->setCustomSpacing(37, *lblDescr_);
    addSubview(contentStack_);
    contentStack_->makeConstraints([](ConstraintMaker& make) {
        // The sides are pinned but the height is not, so the stack grows with its texts and stays
        // centred. In a view 320 points wide it is 280 wide.
        make.left().right().equalToSuperview().inset(20);
        make.centerY().equalToSuperview();
    });
    // The texts wrap at the stack's width; only the button keeps its own width in the middle.
    for (const auto& label : {lblTitle_, lblDescr_})
        label->makeConstraints([this](ConstraintMaker& make) { make.width().equalTo(contentStack_); });
}

// The grid is created from itemsLayout_, whose default initializer has already run because it is
// declared before cvGoodsItems_.
FavoritesListView::FavoritesListView(uikit::CGRect frame, std::shared_ptr<ContractInfoView> contractInfo)
    : UIView(frame),
      contractInfo_(std::move(contractInfo)),
      cvGoodsItems_(uikit::UICollectionView::create({0, 0, 320, 420}, itemsLayout_)) {}

std::shared_ptr<FavoritesListView> FavoritesListView::create(uikit::CGRect frame) {
    std::shared_ptr<FavoritesListView> view(
        new FavoritesListView(frame, ContractInfoView::create(DependencyProvider::shared().container())));
    view->setupAppearance();
    view->setupSubviews();
    // Constraints tie the views to their superviews and to each other, so this step must follow
    // setupSubviews().
    view->setupConstraints();
    return view;
}

void FavoritesListView::setupAppearance() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblProductsCount_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 15));
    lblProductsCount_->setTextColor(look.colors.grayscale.gray_B4B4B4);
    lblProductsCount_->setTextAlignment(uikit::NSTextAlignment::right);
    itemsLayout_->columnPadding = 10;
    itemsLayout_->rowPadding = 28;
    cvGoodsItems_->setBackgroundColor(look.colors.grayscale.white);
    cvGoodsItems_->setRefreshControl(refreshControl_);
    cvGoodsItems_->setContentInset({30, 20, 70, 20});
    // The grid starts out transparent; the controller fades it in when it sets up refreshing.
    cvGoodsItems_->setAlpha(0);
    // Without this, a list too short to scroll could not be pulled down, and the refresh control
    // would be out of reach.
    cvGoodsItems_->setAlwaysBounceVertical(true);
    // The side insets are the grid's margins: the content starts inside the left one.
    cvGoodsItems_->setContentOffset({-20, 0});
    for (const auto& stack : {stvHeaderContainer_, stvTitleContainer_}) {
        stack->setAlignment(uikit::UIStackView::Alignment::fill);
        stack->setDistribution(uikit::UIStackView::Distribution::fill);
    }
    stvHeaderContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvTitleContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    footerActivityView_->setAlpha(0);
}

void FavoritesListView::setupSubviews() {
    // Later siblings lie on top: tiles scroll beneath the header, and the empty state, added after
    // the header and both indicators, covers them where they overlap.
    addSubview(cvGoodsItems_);
    addSubview(headerView_);
    addSubview(aivLoading_);
    addSubview(footerActivityView_);
    addSubview(emptyView_);
    stvTitleContainer_->addArrangedSubview(lblTitle_);
    stvTitleContainer_->addArrangedSubview(lblProductsCount_);
    stvHeaderContainer_->addArrangedSubview(wrapped(*stvTitleContainer_, uikit::UIEdgeInsets{15, 20, 15, 20}));
    stvHeaderContainer_->addArrangedSubview(
        wrapped(*wrappedAlignedLeft(*sortTypeView_), uikit::UIEdgeInsets{0, 20, 20, 20}));
    headerView_->setTopContent(contractInfo_);
    headerView_->setTitle(HeaderViewTitle{std::static_pointer_cast<uikit::UIView>(stvHeaderContainer_)});
    addSubview(dummyProductCellContainer_);
    // A hidden view still takes part in layout, which is what lets the tile inside be measured
    // without being seen.
    dummyProductCellContainer_->setHidden(true);
    dummyProductCellContainer_->addSubview(dummyProductCellView_);
}

void FavoritesListView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // The top constraint is kept because the controller hands it to the header's scroll
        // observer.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    cvGoodsItems_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    aivLoading_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(cvGoodsItems_); });
    footerActivityView_->makeConstraints([this](ConstraintMaker& make) {
        // The footer lies over the grid's bottom edge. The grid's bottom inset of 70 exceeds the
        // footer's 45, so the last row can scroll clear of it with 25 points to spare.
        make.left().right().bottom().equalTo(cvGoodsItems_);
        make.height().equalTo(45);
    });
    emptyView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(safeAreaLayoutGuide().topAnchor()).offset(40);
        make.left().right().bottom().equalToSuperview();
    });
    // Only the centre is fixed here; the container takes its size from the tile, which is pinned
    // to its edges.
    dummyProductCellContainer_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
    dummyProductCellView_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // Any width until a tile is measured.
        dummyWidth_ = make.width().equalTo(0).offset(160).constraint();
    });
}

// Works by changing the shared hidden tile, so each call overwrites the width and model left by
// the one before. Width and model must both be in place before the layout pass, since the height
// follows from how the content wraps at that width.
uikit::CGFloat FavoritesListView::tileHeight(const ProductsItemView::Model& model, uikit::CGFloat width) {
    if (dummyWidth_) dummyWidth_->updateOffset(width);
    dummyProductCellView_->setModel(model);
    dummyProductCellView_->setNeedsLayout();
    // The container is laid out, not the tile, because the tile's frame is set by its superview's
    // layout pass.
    dummyProductCellContainer_->layoutIfNeeded();
    return dummyProductCellView_->frame().size.height;
}
