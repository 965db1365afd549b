/*
 * Keeps the view tree of the product card alive and hands its parts to the controller, which
 * pushes values into them and listens to their taps. Most parts are built by member initializers;
 * the row wrappers, the related grid, the two constraints and the list of blocks start empty and
 * must be filled before the controller uses them. The add-to-cart row and the counter row take
 * turns, and the related grid gets its height from a stored constraint that is updated after its
 * tiles change. A separate tile in its own container serves as the ruler for tile heights.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductInfoView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPromotionView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesContainer.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesView.h"
#include "App/AppLayers/Presentation/UIKit/Badges/LabelView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewer.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Views/CertificateView/CertificateView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Counter/CounterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UIScrollView.h"

// The product card's page under the header: pictures, the sale badge, the header block, the add-to-cart button or
// the counter, the three opening blocks (properties, description, certificate) and the related products, all in
// one scrolling column. The related grid never scrolls on its own: its height follows its content.
class ProductView : public CustomView {
public:
    // The contract banner takes the global settings from `resolver`.
    static std::shared_ptr<ProductView> create(di::Resolver& resolver, uikit::CGRect frame = {0, 0, 320, 480});

    // The getters return references to members, so a caller that may outlive this view must copy
    // the shared_ptr or hold a weak one.
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<uikit::UIStackView>& contentStack() const { return contentStack_; }
    const std::shared_ptr<ImageViewer>& imageViewer() const { return imageViewer_; }
    const std::shared_ptr<ProductPromotionView>& promoView() const { return promoView_; }
    // The sale badge's row, hidden without an expiry date.
    const std::shared_ptr<uikit::UIView>& promoRow() const { return promoRow_; }
    const std::shared_ptr<ProductInfoView>& infoView() const { return infoView_; }
    // Hidden while the product has no property list or an empty one.
    const std::shared_ptr<ProductPropertiesContainer>& propertiesContainer() const { return propertiesContainer_; }
    const std::shared_ptr<ProductPropertiesView>& propertiesView() const { return propertiesView_; }
    // Hidden without a description; an empty text still counts as one and leaves the block
    // visible.
    const std::shared_ptr<ProductPropertiesContainer>& descriptionContainer() const { return descriptionContainer_; }
    const std::shared_ptr<ProductPropertiesContainer>& certificatesContainer() const { return certificatesContainer_; }
    // Its download() stream is what asks the view model for the certificate file.
    const std::shared_ptr<CertificateView>& certificate() const { return certificate_; }
    const std::shared_ptr<uikit::UILabel>& lblDescriiption() const { return lblDescriiption_; }
    const std::shared_ptr<CommonButton>& btnAddToCart() const { return btnAddToCart_; }
    // Shown while the product's quantity is zero; above zero counterRow() takes its place, and
    // both are switched in the same step.
    const std::shared_ptr<uikit::UIView>& addToCartRow() const { return addToCartRow_; }
    const std::shared_ptr<CounterView>& countStepper() const { return countStepper_; }
    const std::shared_ptr<uikit::UIView>& counterRow() const { return counterRow_; }
    // Must hold a value before the controller's setupUI(), which dereferences it to tie the header
    // to the scrolling.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    const std::shared_ptr<HeaderButtonWithIcon>& btnFavorite() const { return btnFavorite_; }
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivCountChange() const { return aivCountChange_; }
    const std::shared_ptr<LabelView>& label() const { return label_; }
    const std::shared_ptr<uikit::UIStackView>& stvRelatedGoodsContainer() const { return stvRelatedGoodsContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblRelatedGoods() const { return lblRelatedGoods_; }
    // Not const, unlike the other getters, so it cannot be called through a const ProductView.
    const std::shared_ptr<uikit::UICollectionView>& cvGoodsItems();
    // Asks its delegate, the controller, for tile heights; its content size in turn decides how
    // tall the grid is.
    const std::shared_ptr<ProductListFlowLayout>& itemsLayout() const { return itemsLayout_; }
    // Not a tile of the grid: heightForItem() fills it with the model in question and reads its
    // height, so it holds whatever was measured last.
    const std::shared_ptr<ProductsItemView>& dummyProductCellView() const { return dummyProductCellView_; }
    // The superview the measuring tile is pinned to; laying out this container is what gives the
    // tile its size.
    const std::shared_ptr<uikit::UIView>& dummyProductCellContainer() const { return dummyProductCellContainer_; }
    // Dereferenced without a check when the related height is updated, so it must be set before
    // the first tiles arrive.
    const std::optional<uikit::Constraint>& cvProductsHeight() const { return cvProductsHeight_; }
    // Properties, description, certificates.
    const std::vector<std::shared_ptr<ProductPropertiesContainer>>& containers() const { return containers_; }

protected:
    // Takes the contract banner ready-made because building it needs the resolver, which this
    // constructor does not see.
    ProductView(uikit::CGRect frame, std::shared_ptr<ContractInfoView> contractInfo)
        : CustomView(frame), contractInfo_(std::move(contractInfo)) {}
    void setup() override;
    virtual void setupAppearance();
    virtual void setupHierarchy();
    virtual void setupConstraints();

private:
    std::shared_ptr<ContractInfoView> contractInfo_;
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UIScrollView> scrollView_ = uikit::UIScrollView::create();
    std::shared_ptr<uikit::UIStackView> contentStack_ = uikit::UIStackView::create();
    std::shared_ptr<ImageViewer> imageViewer_ = ImageViewer::create({0, 0, 360, 160});
    std::shared_ptr<ProductPromotionView> promoView_ = ProductPromotionView::create();
    // Has no initializer, so it is null until assigned; the controller dereferences it as soon as
    // an expiry date or its absence is delivered.
    std::shared_ptr<uikit::UIView> promoRow_;
    std::shared_ptr<ProductInfoView> infoView_ = ProductInfoView::create();
    std::shared_ptr<ProductPropertiesContainer> propertiesContainer_ = ProductPropertiesContainer::create();
    std::shared_ptr<ProductPropertiesView> propertiesView_ = ProductPropertiesView::create();
    std::shared_ptr<ProductPropertiesContainer> descriptionContainer_ = ProductPropertiesContainer::create();
    std::shared_ptr<ProductPropertiesContainer> certificatesContainer_ = ProductPropertiesContainer::create();
    std::shared_ptr<CertificateView> certificate_ = CertificateView::create();
    std::shared_ptr<uikit::UILabel> lblDescriiption_ = uikit::UILabel::create();
    std::shared_ptr<CommonButton> btnAddToCart_ = CommonButton::create(CommonButton::Style::solidRed);
    std::shared_ptr<uikit::UIView> addToCartRow_;
    std::shared_ptr<CounterView> countStepper_ = CounterView::create(CounterView::Style::large());
    std::shared_ptr<uikit::UIView> counterRow_;
    // Optional because a constraint can exist only after the views it ties have been constrained.
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<HeaderButtonWithIcon> btnFavorite_ = HeaderButtonWithIcon::create();
    std::shared_ptr<uikit::UIActivityIndicatorView> aivCountChange_ = uikit::UIActivityIndicatorView::create();
    std::shared_ptr<LabelView> label_ = LabelView::create();
    std::shared_ptr<uikit::UIStackView> stvRelatedGoodsContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblRelatedGoods_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UICollectionView> cvGoodsItems_;
    std::shared_ptr<ProductListFlowLayout> itemsLayout_ = ProductListFlowLayout::create();
    std::shared_ptr<ProductsItemView> dummyProductCellView_ = ProductsItemView::create();
    std::shared_ptr<uikit::UIView> dummyProductCellContainer_ = uikit::UIView::create();
    std::optional<uikit::Constraint> cvProductsHeight_;
    // setupUI() walks this list to give each block its animation and its scrolling into view; a
    // block left out would get neither.
    std::vector<std::shared_ptr<ProductPropertiesContainer>> containers_;
};
