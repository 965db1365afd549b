#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/layout/UIStackView.h"

// A multiple-choice list: one check-box row per item, each toggling on its own. After a tap the list stores
// the row's new state in `items`, rebuilds its rows, calls `selection` and emits the row's index.
class ListCheckBoxView : public uikit::UIView {
public:
    struct Item {
        std::string id;  // the caller's key of the row; the list only carries it
        std::string title;
        bool isDisable = false;
        bool isSelected = false;

        bool operator==(const Item&) const = default;
    };

    static std::shared_ptr<ListCheckBoxView> create(uikit::CGRect frame = {});

    const std::vector<Item>& items() const { return items_; }
    // Rebuilds the rows; emits nothing.
    void setItems(std::vector<Item> items);
    void setSelection(std::function<void(int, bool)> selection) { selection_ = std::move(selection); }
    // The index of each tapped row, after `items` holds its new state.
    rx::Observable<int> selectedIndex() const { return selectedIndexRelay_.asObservable(); }
    const std::shared_ptr<uikit::UIStackView>& itemsStack() const { return itemsStack_; }

protected:
    explicit ListCheckBoxView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void configure(const std::vector<Item>& items);

private:
    std::vector<Item> items_;
    std::function<void(int, bool)> selection_ = [](int, bool) {};
    std::shared_ptr<uikit::UIStackView> itemsStack_ = uikit::UIStackView::create();
    rx::PublishRelay<int> selectedIndexRelay_;
    rx::DisposeBag bag_;
};
