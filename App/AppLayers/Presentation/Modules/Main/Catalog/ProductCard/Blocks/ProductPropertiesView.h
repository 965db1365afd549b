#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// A column of title and value rows (a product's properties, a request's details), 20 points apart.
class ProductPropertiesView : public CustomView {
public:
    struct Item {
        std::string title;
        std::string value;
        friend bool operator==(const Item&, const Item&) = default;
    };

    // One row: a small grey title over its value, both wrapping as far as they need.
    class ItemView : public CustomView {
    public:
        static std::shared_ptr<ItemView> create(const Item& item);

        const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
        const std::shared_ptr<uikit::UILabel>& lblValue() const { return lblValue_; }

    protected:
        ItemView() : CustomView(uikit::CGRect{}) {}
        void setup() override { setupViews(); }
        virtual void setupViews();

    private:
        std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
        std::shared_ptr<uikit::UILabel> lblValue_ = uikit::UILabel::create();
    };

    static std::shared_ptr<ProductPropertiesView> create(uikit::CGRect frame = {});

    // Replaces every row.
    virtual void setItems(const std::vector<Item>& items);
    rx::Binder<std::vector<Item>> itemsBinding();

    const std::shared_ptr<uikit::UIStackView>& itemsStack() const { return itemsStack_; }

protected:
    explicit ProductPropertiesView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override;

private:
    std::shared_ptr<uikit::UIStackView> itemsStack_ = uikit::UIStackView::create();
};
