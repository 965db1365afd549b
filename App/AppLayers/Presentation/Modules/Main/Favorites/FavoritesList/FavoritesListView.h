/*
 * Declares the view as a passive holder of its parts: it subscribes to nothing and takes no
 * decisions about what is shown. The accessors return constant references to shared pointers, so
 * the controller can configure a part and bind streams to it but cannot swap it for another. Most
 * parts are created by their member initializers; the banner is passed in and the grid needs its
 * layout, so the constructor sets those two. The stored constraints appear only once create() has
 * run the setup steps.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/text/UILabel.h"

// The favourites tab's root view: the header with the contract banner, the title with the number of favourites
// and the sort chooser over a grid of product tiles; an empty state with a button to the catalogue.
class FavoritesListView final : public uikit::UIView {
public:
    // What the list shows without favourites.
    class EmptyView final : public uikit::UIView {
    public:
        // Returns the view with its texts, fonts and constraints already in place; the caller only
        // adds it and controls its visibility.
        static std::shared_ptr<EmptyView> create();

        const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
        const std::shared_ptr<uikit::UILabel>& lblDescr() const { return lblDescr_; }
        // The controller binds taps on this button to the view model's gotoCatalog command.
        const std::shared_ptr<CommonButton>& btnCatalog() const { return btnCatalog_; }
        const std::shared_ptr<uikit::UIStackView>& contentStack() const { return contentStack_; }

    protected:
        // Protected so that an instance without its setup cannot be made from outside.
        EmptyView() = default;

    private:
        void setupViews();

        std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
        std::shared_ptr<uikit::UILabel> lblDescr_ = uikit::UILabel::create();
        std::shared_ptr<CommonButton> btnCatalog_ = CommonButton::create(CommonButton::Style::solidBlue);
        std::shared_ptr<uikit::UIStackView> contentStack_ = uikit::UIStackView::create();
    };

    // The banner takes the global settings from the shared container.
    static std::shared_ptr<FavoritesListView> create(uikit::CGRect frame = {0, 0, 320, 480});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    const std::shared_ptr<uikit::UIStackView>& stvHeaderContainer() const { return stvHeaderContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    // Stays without text until the controller receives the first total count.
    const std::shared_ptr<uikit::UILabel>& lblProductsCount() const { return lblProductsCount_; }
    const std::shared_ptr<DropDownView>& sortTypeView() const { return sortTypeView_; }
    // Empty until setupConstraints() has run. A view from create() has it filled, and the
    // controller stops the program if it does not.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    // The controller hides this spinner during its setup, as refreshes are shown by the refresh
    // control.
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<FooterActivityView>& footerActivityView() const { return footerActivityView_; }
    const std::shared_ptr<uikit::UICollectionView>& cvGoodsItems() const { return cvGoodsItems_; }
    const std::shared_ptr<ProductListFlowLayout>& itemsLayout() const { return itemsLayout_; }
    const std::shared_ptr<uikit::UIRefreshControl>& refreshControl() const { return refreshControl_; }
    // Lies over the grid; the controller shows or hides it from the view model's emptyViewHidden
    // stream.
    const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }

    // The height of a tile showing `model` at `width`, measured on a tile that is never shown.
    uikit::CGFloat tileHeight(const ProductsItemView::Model& model, uikit::CGFloat width);

protected:
    // Takes the banner ready-made, so the lookup in the shared container stays in create().
    FavoritesListView(uikit::CGRect frame, std::shared_ptr<ContractInfoView> contractInfo);

private:
    // The three setup steps are run once each by create(), in this order; the constraints rely on
    // the view tree built by the second.
    void setupAppearance();
    void setupSubviews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<ContractInfoView> contractInfo_;
    // Stacks the title row above the sort chooser; the whole stack is given to the header as its
    // title.
    std::shared_ptr<uikit::UIStackView> stvHeaderContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvTitleContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblProductsCount_ = uikit::UILabel::create();
    std::shared_ptr<DropDownView> sortTypeView_ = DropDownView::create();
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    std::shared_ptr<FooterActivityView> footerActivityView_ = FooterActivityView::create();
    // Must stay declared above cvGoodsItems_: members are initialized in declaration order, and
    // the grid's initializer reads this pointer.
    std::shared_ptr<ProductListFlowLayout> itemsLayout_ = ProductListFlowLayout::create();
    std::shared_ptr<uikit::UICollectionView> cvGoodsItems_;
    std::shared_ptr<uikit::UIRefreshControl> refreshControl_ = uikit::UIRefreshControl::create();
    std::shared_ptr<EmptyView> emptyView_ = EmptyView::create();
    // Used only by tileHeight(). It is of the tile view type itself, so fonts and paddings need no
    // second calculation.
    std::shared_ptr<ProductsItemView> dummyProductCellView_ = ProductsItemView::create();
    // Gives the measuring tile a superview of its own, so that it can be laid out without the rest
    // of the screen.
    std::shared_ptr<uikit::UIView> dummyProductCellContainer_ = uikit::UIView::create();
    // The measuring tile's width; tileHeight() updates it before each measurement.
    std::optional<uikit::Constraint> dummyWidth_;
};
