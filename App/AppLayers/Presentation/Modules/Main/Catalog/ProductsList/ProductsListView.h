/*
 * Owns the subviews of the product list and lends them out through plain getters; it holds no
 * product data and reacts to nothing itself. The controller binds streams to these views, shows
 * and hides them, and uses the measuring tile for heights. An instance comes from `create`, which
 * fills in the members that have no initial value here, so the getters can be used as soon as it
 * returns.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/UIKit/ProductListNoSearchView.h"
#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/lists/UICollectionView.h"

// The product list: the header with the contract strip, the title and the sort-and-filter row laid over the
// two-column grid of tiles; spinners for the first and further pages; the block of a search that found nothing;
// and one hidden tile that measures the heights of the others.
class ProductsListView : public uikit::UIView {
public:
    // The diameter of the red dot of an applied filter: 16 pixels.
    static uikit::CGFloat selectedIndicatorSize();
    // Room under the last tile, in points. It exceeds the 45 points of the footer spinner, which
    // lies over the grid's bottom edge, so the last row can be scrolled clear of it with 25 points
    // to spare.
    static constexpr uikit::CGFloat gridBottomInset = 70;

    static std::shared_ptr<ProductsListView> create(uikit::CGRect frame = {0, 0, 320, 480});

    // The getters return references to the members, valid as long as this view lives. Code that
    // may run later, such as an animation block, should take a copy of the pointer.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    const std::shared_ptr<uikit::UIStackView>& stvHeaderContainer() const { return stvHeaderContainer_; }
    const std::shared_ptr<DropDownView>& sortTypeView() const { return sortTypeView_; }
    // One label serves both the category title and the search title; the controller changes its
    // font for a search.
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<FooterActivityView>& footerActivityView() const { return footerActivityView_; }
    const std::shared_ptr<uikit::UIStackView>& stvSortAndFilterContainer() const { return stvSortAndFilterContainer_; }
    // The icon and the dot are subviews of this button, so hiding it hides them too.
    const std::shared_ptr<uikit::UIButton>& btnProductFilter() const { return btnProductFilter_; }
    const std::shared_ptr<uikit::UIImageView>& imgFilter() const { return imgFilter_; }
    const std::shared_ptr<uikit::UIView>& selectedIndicator() const { return selectedIndicator_; }
    const std::shared_ptr<ProductListNoSearchView>& emptySearchView() const { return emptySearchView_; }
    // Besides giving a full tile height, its labels supply the fonts and line limits for measuring
    // single texts.
    const std::shared_ptr<ProductsItemView>& dummyProductCellView() const { return dummyProductCellView_; }
    const std::shared_ptr<uikit::UIView>& dummyProductCellContainer() const { return dummyProductCellContainer_; }
    const std::shared_ptr<ProductListFlowLayout>& itemsLayout() const { return itemsLayout_; }
    const std::shared_ptr<uikit::UICollectionView>& cvGoodsItems() const { return cvGoodsItems_; }
    const std::shared_ptr<uikit::UIRefreshControl>& refreshControl() const { return refreshControl_; }
    const std::shared_ptr<HeaderButtonWithIcon>& btnSearch() const { return btnSearch_; }
    // The sort-and-filter row with its margins. Hide this rather than the inner stack, or the
    // margins would stay behind as an empty strip.
    const std::shared_ptr<uikit::UIView>& wrapViewFilterAndSortContainer() const {
        return wrapViewFilterAndSortContainer_;
    }
    const std::shared_ptr<uikit::UIView>& wrapTitleViewContainer() const { return wrapTitleViewContainer_; }
    // The header's distance from the top of this view, handed to the header together with the grid
    // so that it can follow the scrolling. It is empty until `makeConstraints` has run.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    // The measuring tile's width, set before each measure.
    const std::optional<uikit::Constraint>& dummyWidth() const { return dummyWidth_; }

protected:
    // Leaves the view without subviews and constraints; only `create` completes it.
    explicit ProductsListView(uikit::CGRect frame);
    void configureViews();
    // Also makes the two wrappers, which are null before this call.
    void addSubviews();
    void makeConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    // Has no initial value here because it is built from the dependency container in the
    // constructor.
    std::shared_ptr<ContractInfoView> contractInfo_;
    std::shared_ptr<uikit::UIStackView> stvHeaderContainer_ = uikit::UIStackView::create();
    std::shared_ptr<DropDownView> sortTypeView_ = DropDownView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    std::shared_ptr<FooterActivityView> footerActivityView_ = FooterActivityView::create();
    std::shared_ptr<uikit::UIStackView> stvSortAndFilterContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIButton> btnProductFilter_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIImageView> imgFilter_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIView> selectedIndicator_ = uikit::UIView::create();
    std::shared_ptr<ProductListNoSearchView> emptySearchView_ = ProductListNoSearchView::create();
    std::shared_ptr<ProductsItemView> dummyProductCellView_ = ProductsItemView::create();
    std::shared_ptr<uikit::UIView> dummyProductCellContainer_ = uikit::UIView::create();
    // Must stay declared above `cvGoodsItems_`, whose construction uses it; the other way round
    // the grid would read a pointer not yet initialised.
    std::shared_ptr<ProductListFlowLayout> itemsLayout_ = ProductListFlowLayout::create();
    std::shared_ptr<uikit::UICollectionView> cvGoodsItems_;
    std::shared_ptr<uikit::UIRefreshControl> refreshControl_ = uikit::UIRefreshControl::create();
    std::shared_ptr<HeaderButtonWithIcon> btnSearch_ = HeaderButtonWithIcon::create();
    std::shared_ptr<uikit::UIView> wrapViewFilterAndSortContainer_;
    std::shared_ptr<uikit::UIView> wrapTitleViewContainer_;
    std::optional<uikit::Constraint> headerTop_;
    // Set once by `makeConstraints`; afterwards only its constant changes.
    std::optional<uikit::Constraint> dummyWidth_;
};
