#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UILabel.h"

// The product card's block under the pictures: the name, the restriction notices, the price with the struck-out
// old price, and the line that says until when the price holds.
class ProductInfoView : public CustomView {
public:
    struct Model {
        std::string name;
        std::optional<std::string> regionRestrictions{};
        std::optional<std::string> measureRestrictions{};
        bool preorderOnly = false;
        // Styled by the card: the price, or the text that says there is none.
        uikit::NSAttributedString price{};
        std::optional<uikit::NSAttributedString> oldPrice{};
        std::optional<std::string> priceExpireDate{};
    };

    static std::shared_ptr<ProductInfoView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the block as it is.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UIStackView>& contentStack() const { return contentStack_; }
    const std::shared_ptr<uikit::UILabel>& lblProductName() const { return lblProductName_; }
    const std::shared_ptr<uikit::UIStackView>& restrictionsStack() const { return restrictionsStack_; }
    const std::shared_ptr<uikit::UIStackView>& priceContainer() const { return priceContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<uikit::UILabel>& lblOldPrice() const { return lblOldPrice_; }
    const std::shared_ptr<uikit::UILabel>& lblPriceExpireDate() const { return lblPriceExpireDate_; }

protected:
    explicit ProductInfoView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override { setupViews(); }
    virtual void setupViews();

private:
    void render(const Model& model);

    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> contentStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblProductName_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> restrictionsStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> priceContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblPrice_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblOldPrice_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblPriceExpireDate_ = uikit::UILabel::create();
};
