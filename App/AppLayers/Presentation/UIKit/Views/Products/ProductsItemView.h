#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Badges/LabelView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Counter/CounterView.h"
#include "Corvel/Common/Decimal.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// The product tile of every product grid: image with an optional badge, an optional promotion block, title,
// price with an optional old price, a favourite toggle, and either the cart button or the quantity counter.
// It shows a model and feeds the owner's relays; it never changes its own state on a tap.
class ProductsItemView : public uikit::UIView {
public:
    struct Promotion {
        std::optional<uikit::NSAttributedString> oldPrice{};
        std::optional<std::string> expirationDate{};
    };
    struct Label {
        std::string title{};
        std::optional<uikit::UIColor> backgroundColor{};
    };
    struct Model {
        std::string title{};
        // Styled by the owner: a price, or the text that stands for none.
        uikit::NSAttributedString price{};
        bool isInFavorite = false;
        // In the cart when above 0.
        corvel::Decimal count{0};
        std::string measureUnit{};
        std::optional<std::string> imageUrl{};
        std::optional<Promotion> promotion{};
        // The position in the owner's list; not shown.
        int index = 0;
        // Shows the sale chip and the expiry date.
        bool promotional = false;
        std::optional<Label> label{};
    };
    // Relays of the owner; the tile only feeds them.
    struct Output {
        rx::PublishRelay<rx::Unit> changeFavoriteState;
        // The new quantity: 1 from the cart button, the counter's count after plus or minus.
        rx::PublishRelay<corvel::Decimal> changeCartValue;
        rx::PublishRelay<rx::Unit> select;
        // The count shown, at a tap on it.
        rx::PublishRelay<corvel::Decimal> tapCounter;
    };

    static std::shared_ptr<ProductsItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the tile as it is.
    void setModel(std::optional<Model> model);
    const std::optional<Output>& output() const { return output_; }
    // Drops every subscription to the earlier relays.
    void setOutput(std::optional<Output> output);

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UIImageView>& imgGoodsImage() const { return imgGoodsImage_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<LabelView>& labelView() const { return labelView_; }
    const std::shared_ptr<uikit::UIStackView>& stvContainerSale() const { return stvContainerSale_; }
    const std::shared_ptr<uikit::UIView>& saleView() const { return saleView_; }
    const std::shared_ptr<uikit::UILabel>& lblSale() const { return lblSale_; }
    const std::shared_ptr<uikit::UILabel>& lblDateExpireSale() const { return lblDateExpireSale_; }
    const std::shared_ptr<uikit::UILabel>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<uikit::UILabel>& lblOldPrice() const { return lblOldPrice_; }
    const std::shared_ptr<uikit::UIButton>& btnCart() const { return btnCart_; }
    const std::shared_ptr<CounterView>& counter() const { return counter_; }
    const std::shared_ptr<uikit::UIButton>& btnFavorite() const { return btnFavorite_; }
    const std::shared_ptr<uikit::UIButton>& btnSelect() const { return btnSelect_; }
    // The cart button's row in the column; hidden while the product is in the cart.
    const std::shared_ptr<uikit::UIView>& cartContainer() const { return cartContainer_; }

protected:
    explicit ProductsItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void addSubviews();
    virtual void setupConstraints();
    virtual void setupBindings();
    virtual void setupSaleView();
    virtual void render(const Model& model);

private:
    std::optional<Model> model_;
    std::optional<Output> output_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> imgGoodsImage_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<LabelView> labelView_ = LabelView::create();
    std::shared_ptr<uikit::UIStackView> stvContainerSale_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIView> saleView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblSale_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDateExpireSale_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblPrice_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblOldPrice_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIButton> btnCart_ = uikit::UIButton::create();
    std::shared_ptr<CounterView> counter_ = CounterView::create();
    std::shared_ptr<uikit::UIButton> btnFavorite_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIButton> btnSelect_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIView> saleContainer_;
    std::shared_ptr<uikit::UIView> cartContainer_;
    rx::DisposeBag bag_;
};
