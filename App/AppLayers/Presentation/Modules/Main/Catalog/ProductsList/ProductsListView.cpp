/*
 * Builds the product list's view tree in three steps that `create` runs in a fixed order: styling,
 * hierarchy, constraints. The constraints tie views to their superviews and to one another, so
 * every view must already be in the tree by then. The order of adding also decides what lies on
 * top. Two constraints, the header's top and the measuring tile's width, are kept so that they can
 * be changed later.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

// The screen scale is read once, at the first call, and the result is reused. A scale of 2 gives 8
// points, a scale of 4 gives 4.
uikit::CGFloat ProductsListView::selectedIndicatorSize() {
    static const uikit::CGFloat size = 16 / uikit::UIScreen::main().scale();
    return size;
}

// The grid takes `itemsLayout_` here, which works because members are initialised in the order of
// their declaration and the layout is declared just before the grid.
ProductsListView::ProductsListView(uikit::CGRect frame)
    : UIView(frame),
      contractInfo_(ContractInfoView::create(DependencyProvider::shared().container())),
      cvGoodsItems_(uikit::UICollectionView::create({0, 0, 320, 420}, itemsLayout_)) {}

std::shared_ptr<ProductsListView> ProductsListView::create(uikit::CGRect frame) {
    std::shared_ptr<ProductsListView> view(new ProductsListView(frame));
    view->configureViews();
    view->addSubviews();
    view->makeConstraints();
    return view;
}

void ProductsListView::configureViews() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    cvGoodsItems_->setBackgroundColor(look.colors.grayscale.white);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::left);
    lblTitle_->setNumberOfLines(0);
    cvGoodsItems_->setRefreshControl(refreshControl_);
    cvGoodsItems_->setContentInset({30, 20, gridBottomInset, 20});
    // The grid rests at its insets, as lists do at their first layout.
    cvGoodsItems_->setContentOffset({-20, -30}, false);
    // The grid starts transparent and is faded in by the controller when loading of the first page
    // ends.
    cvGoodsItems_->setAlpha(0);
    // Without this a list shorter than the screen would not bounce, and pulling to refresh would
    // not work on it.
    cvGoodsItems_->setAlwaysBounceVertical(true);
    itemsLayout_->columnPadding = 10;
    itemsLayout_->rowPadding = 28;
    stvHeaderContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvHeaderContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvHeaderContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    imgFilter_->setImage(R::image::icn_filter().image());
    imgFilter_->setContentMode(uikit::UIViewContentMode::right);
    selectedIndicator_->setBackgroundColor(look.colors.red.main);
    // Half the side as the radius turns the square into a circle.
    selectedIndicator_->layer().setCornerRadius(selectedIndicatorSize() * 0.5);
    selectedIndicator_->setClipsToBounds(true);
    stvSortAndFilterContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvSortAndFilterContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    footerActivityView_->setAlpha(0);
    btnSearch_->setIcon(R::image::icn_reaserch().image());
    headerView_->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{btnSearch_});
}

// Later subviews lie over earlier ones: the header covers the top of the grid and of the
// empty-search block, and the spinners stay visible above all three.
void ProductsListView::addSubviews() {
    addSubview(cvGoodsItems_);
    addSubview(emptySearchView_);
    addSubview(headerView_);
    addSubview(aivLoading_);
    addSubview(footerActivityView_);
    // The margins belong to the wrapper, which is kept so that hiding it takes the title and its
    // margins out of the stack together.
    wrapTitleViewContainer_ = wrapped(*lblTitle_, uikit::UIEdgeInsets{15, 20, 15, 20});
    stvHeaderContainer_->addArrangedSubview(wrapTitleViewContainer_);
    wrapViewFilterAndSortContainer_ = wrapped(*stvSortAndFilterContainer_, uikit::UIEdgeInsets{0, 20, 20, 20});
    stvHeaderContainer_->addArrangedSubview(wrapViewFilterAndSortContainer_);
    // The right side is left free, so the drop-down keeps its own width while its wrapper fills
    // the row and pushes the filter button to the far end.
    stvSortAndFilterContainer_->addArrangedSubview(wrapped(*sortTypeView_, [](ConstraintMaker& make) {
        make.left().top().bottom().equalToSuperview();
    }));
    stvSortAndFilterContainer_->addArrangedSubview(btnProductFilter_);
    headerView_->setTopContent(contractInfo_);
    headerView_->setTitle(HeaderViewTitle{std::static_pointer_cast<uikit::UIView>(stvHeaderContainer_)});
    btnProductFilter_->addSubview(imgFilter_);
    btnProductFilter_->addSubview(selectedIndicator_);
    // A hidden view still takes part in layout, so the tile can be measured without ever being
    // seen.
    dummyProductCellContainer_->setHidden(true);
    dummyProductCellContainer_->addSubview(dummyProductCellView_);
    addSubview(dummyProductCellContainer_);
}

void ProductsListView::makeConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    cvGoodsItems_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    aivLoading_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
    footerActivityView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(cvGoodsItems_);
        make.height().equalTo(45);
    });
    btnProductFilter_->makeConstraints([](ConstraintMaker& make) { make.width().height().equalTo(50); });
    imgFilter_->makeConstraints([](ConstraintMaker& make) {
        make.width().height().equalTo(16);
        make.right().equalToSuperview();
        make.centerY().equalToSuperview();
    });
    const uikit::CGFloat dot = selectedIndicatorSize();
    selectedIndicator_->makeConstraints([this, dot](ConstraintMaker& make) {
        make.width().height().equalTo(dot);
        // The dot's centre lands on the icon's top right corner: a dot of 8 points goes up by 4
        // and right by 4.
        make.top().equalTo(imgFilter_->topAnchor()).offset(-dot / 2);
        make.right().equalTo(imgFilter_->rightAnchor()).offset(dot / 2);
    });
    emptySearchView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalTo(safeAreaLayoutGuide());
    });
    dummyProductCellView_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // The 100 is only a starting value, replaced before each measure. No height is set, so the
    // tile's height follows from its content.
    dummyProductCellView_->makeConstraints(
        [this](ConstraintMaker& make) { dummyWidth_ = make.width().equalTo(100).constraint(); });
    // Only the centre is fixed; the container takes its size from the tile pinned to its edges.
    dummyProductCellContainer_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
}
