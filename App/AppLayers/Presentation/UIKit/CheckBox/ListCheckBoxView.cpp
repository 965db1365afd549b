/*
 * Turns the items into a vertical stack of check-box rows and builds all the rows anew at each
 * change. A tap comes in through a row's relay, goes into a copy of the items and back through
 * `setItems`, then on to the selection handler and last, as an index, to the list's own relay.
 */
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"

#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<ListCheckBoxView> ListCheckBoxView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ListCheckBoxView>(new ListCheckBoxView(frame));
    view->setupViews();
    return view;
}

void ListCheckBoxView::setupViews() {
    itemsStack_->setAxis(uikit::UILayoutAxis::vertical);
    itemsStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    itemsStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    itemsStack_->setSpacing(20);
    addSubview(itemsStack_);
    itemsStack_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

void ListCheckBoxView::setItems(std::vector<Item> items) {
    items_ = std::move(items);
    configure(items_);
}

void ListCheckBoxView::configure(const std::vector<Item>& items) {
    // Without this the new rows would be added below the old ones.
    removeAllSubviews(*itemsStack_);
    const auto weak = weakAs<ListCheckBoxView>();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto row = CheckBoxView::create();
        row->setTitle(items[i].title);
        // The selection must be set before the disabled flag: a disabled row does not redraw on
        // `setSelected`, so the reverse order would show a selected, disabled item as unselected.
        row->setSelected(items[i].isSelected);
        row->setIsDisable(items[i].isDisable);
        itemsStack_->addArrangedSubview(row);
        const int index = int(i);
        row->tapRelay()
            .asObservable()
            .map([weak, index](bool selected) {
                const auto list = weak.lock();
                // The items may have been replaced by a shorter list, so the index is checked
                // again at the tap.
                if (list && std::size_t(index) < list->items_.size()) {
                    auto updated = list->items_;
                    updated[std::size_t(index)].isSelected = selected;
                    list->setItems(std::move(updated));
                    // Called after the update, so a handler that reads `items()` finds the new
                    // state.
                    list->selection_(index, selected);
                }
                return index;
            })
            .bind(selectedIndexRelay_)
            .disposed(bag_);
    }
}
