#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupItemView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/layout/UIStackView.h"

// A single-choice list: one row per item, exactly one of them marked once something is chosen. A tap on an
// enabled row marks it and reports its index; choices made in code are not reported.
class RadioGroupView : public uikit::UIView {
public:
    struct Item {
        std::string title;
        bool enabled = true;

        bool operator==(const Item&) const = default;
    };

    static std::shared_ptr<RadioGroupView> create(uikit::CGRect frame = {});

    int select() const { return select_; }
    // Marks the row at `index`; an index outside the rows changes nothing.
    void setSelect(int index);
    void setSelectedIndexChanged(std::function<void(int)> changed) { selectedIndexChanged_ = std::move(changed); }
    const std::vector<Item>& items() const { return items_; }
    // Rebuilds the rows, none of them marked.
    void setItems(std::vector<Item> items);
    const std::optional<uikit::CGFloat>& spacingItems() const { return spacingItems_; }
    void setSpacingItems(std::optional<uikit::CGFloat> spacing);
    // The index of each row the customer taps, also of the row already marked.
    rx::Observable<int> selectedIndex() const { return selectedIndexRelay_.asObservable(); }

    const std::shared_ptr<uikit::UIStackView>& itemsStack() const { return itemsStack_; }
    const std::shared_ptr<RadioGroupItemView>& selectedItemView() const { return selectedItemView_; }

protected:
    explicit RadioGroupView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void configure(const std::vector<Item>& items);
    virtual void select(int index);

private:
    int select_ = 0;
    std::function<void(int)> selectedIndexChanged_ = [](int) {};
    std::vector<Item> items_;
    std::optional<uikit::CGFloat> spacingItems_;
    std::shared_ptr<uikit::UIStackView> itemsStack_ = uikit::UIStackView::create();
    std::shared_ptr<RadioGroupItemView> selectedItemView_;
    rx::PublishRelay<int> selectedIndexRelay_;
    rx::DisposeBag bag_;
};
