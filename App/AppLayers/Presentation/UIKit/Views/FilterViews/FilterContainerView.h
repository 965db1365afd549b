#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"
#include "platform/rx/Binder.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"

// The scrollable list of a product filter's parameters, one expandable row each, that reports every change the
// customer makes. The first list builds the rows; later lists update, in place, only the rows whose parameter
// changed and append rows for new parameters, so an expanded row stays expanded across the screen's reloads.
class FilterContainerView : public uikit::UIView {
public:
    using TypeFilter = FilterContainerModel::TypeFilter;
    using Values = FilterContainerModel::Values;
    using Slider = FilterContainerModel::Slider;
    using ValueTypeParameter = FilterContainerModel::ValueTypeParameter;
    using ModelItem = FilterContainerModel::ModelItem;
    using Action = FilterContainerModel::Action;

    static std::shared_ptr<FilterContainerView> create(uikit::CGRect frame = {});

    const std::vector<ModelItem>& items() const { return items_; }
    void setItems(std::vector<ModelItem> items) { items_ = std::move(items); }
    // The items that have a row, in row order.
    const std::vector<ModelItem>& lastItems() const { return lastItems_; }

    // Assigns each list and shows it, on the main thread.
    rx::Binder<std::vector<ModelItem>> itemsBinder();
    // Every change the customer makes.
    rx::Observable<Action> action() const { return actionRelay_.asObservable(); }

    virtual void reloadItems();
    // Refreshes the row at `index` from `item`; the row keeps its control and its expanded state.
    virtual void updateItem(const ModelItem& item, std::size_t index);
    virtual void rebuildItems();

    const std::shared_ptr<uikit::UIStackView>& stvStackView() const { return stvStackView_; }
    const std::shared_ptr<uikit::UIScrollView>& svContainer() const { return svContainer_; }

protected:
    explicit FilterContainerView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    using Entry = FilterContainerModel::Entry;

    // None for a range without a slider.
    std::shared_ptr<uikit::UIView> buildRow(const ModelItem& item);
    std::shared_ptr<uikit::UIView> buildControl(const ModelItem& item);
    void emit(const std::optional<Action>& action);

    std::vector<ModelItem> items_;
    std::shared_ptr<uikit::UIStackView> stvStackView_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIScrollView> svContainer_ = uikit::UIScrollView::create();
    std::vector<ModelItem> lastItems_;
    rx::PublishRelay<Action> actionRelay_;
    // The radio rows shown, by parameter id: a tap is read by the shown row's value id.
    std::map<std::string, std::vector<Entry>> radioRows_;
    // The switches by parameter id as the customer left them: a second tap before the screen's answer builds on
    // the first, as the check-box list does.
    std::map<std::string, std::vector<Entry>> toggleRows_;
    rx::DisposeBag bag_;
};
