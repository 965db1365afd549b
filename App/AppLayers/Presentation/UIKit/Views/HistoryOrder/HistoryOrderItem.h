#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// One block of an order's history: the order number over a column of captioned values, as the server sends them.
class HistoryOrderItem : public uikit::UIView {
public:
    struct TitleValue {
        std::string title{};
        std::string value{};
    };
    struct Item {
        std::string number{};
        std::vector<TitleValue> titleValues{};
    };

    // One captioned value.
    class ItemView : public uikit::UIView {
    public:
        static std::shared_ptr<ItemView> create(uikit::CGRect frame = {});

        const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
        const std::shared_ptr<uikit::UILabel>& lblValue() const { return lblValue_; }

    protected:
        explicit ItemView(uikit::CGRect frame) : UIView(frame) {}
        void setupViews();

    private:
        std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
        std::shared_ptr<uikit::UILabel> lblValue_ = uikit::UILabel::create();
    };

    static std::shared_ptr<HistoryOrderItem> create(uikit::CGRect frame = {});

    // Replaces every pair shown; a block may be configured again.
    virtual void configure(const Item& item);

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIStackView>& itemsStack() const { return itemsStack_; }

protected:
    explicit HistoryOrderItem(uikit::CGRect frame) : UIView(frame) {}
    void setupViews();

private:
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> itemsStack_ = uikit::UIStackView::create();
};
