/*
 * Shows a list of filter parameters as rows in a scrolling stack and turns the customer's input
 * into actions. itemsBinder stores a new list and calls reloadItems, which builds the rows when
 * none are shown and otherwise patches them in place. lastItems_ mirrors the stack: an item is
 * recorded when its row is added, so an index in one is an index in the other. The controls answer
 * through subscriptions held in bag_, whose handlers give the input and the current items_ to
 * FilterContainerModel and pass its result to emit.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"

#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/DecimalInputMask.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView/RangeSliderFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/ToggleFilterView/ToggleFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterParameterContainerView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using Model = FilterContainerModel;

namespace {

std::vector<ListCheckBoxView::Item> checkBoxRows(const Model::ModelItem& item) {
    std::vector<ListCheckBoxView::Item> rows;
    for (const auto& entry : Model::checkBoxItems(item))
        rows.push_back({.id = entry.id, .title = entry.title, .isDisable = entry.isDisabled, .isSelected = entry.isOn});
    return rows;
}

// A radio row carries no id, so a tap comes back as a bare index; radioRows_ keeps the entries in
// this same order to turn the index into a value id.
std::vector<RadioGroupView::Item> radioRows(const std::vector<Model::Entry>& entries) {
    std::vector<RadioGroupView::Item> rows;
    for (const auto& entry : entries) rows.push_back({.title = entry.title, .enabled = !entry.isDisabled});
    return rows;
}

RangeSliderFilterView::Model rangeModel(const Model::Slider& slider) {
    return {.minValue = slider.minValue,
            .maxValue = slider.maxValue,
            .currentMinValue = slider.currentMinValue,
            .currentMaxValue = slider.currentMaxValue,
            .fractionalCount = slider.fractionalCount,
            .integerCount = slider.integerCount};
}

std::vector<ToggleFilterView::Item> toggleRows(const std::vector<Model::Entry>& entries) {
    std::vector<ToggleFilterView::Item> rows;
    for (const auto& entry : entries)
        rows.push_back({.id = entry.id,
                        .model = {.title = entry.title, .isOn = entry.isOn, .isDisabled = entry.isDisabled}});
    return rows;
}

void showRadio(RadioGroupView& group, const Model::ModelItem& item, const std::vector<Model::Entry>& entries) {
    group.setItems(radioRows(entries));
    // The rows go in first because the chosen index counts into them, so entries must be the
    // radioItems of this same item. Without a chosen value nothing is selected here.
    if (const auto chosen = Model::chosenRadioIndex(item)) group.setSelect(*chosen);
}


}  // namespace

// A virtual call inside the constructor would not reach an override, so setupViews runs once the
// object is complete. Code that creates a subclass has to make the same call, or the stack is not
// added to the view.
std::shared_ptr<FilterContainerView> FilterContainerView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<FilterContainerView>(new FilterContainerView(frame));
    view->setupViews();
    return view;
}

void FilterContainerView::setupViews() {
    addSubview(svContainer_);
    svContainer_->addSubview(stvStackView_);
    svContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // Pinning the edges to the scroll view lets the rows set the height of the scrolled content,
    // and the equal width stops it from scrolling sideways.
    stvStackView_->makeConstraints([](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        make.width().equalToSuperview();
    });
    stvStackView_->setAxis(uikit::UILayoutAxis::vertical);
    stvStackView_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvStackView_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvStackView_->setSpacing(0);
}

rx::Binder<std::vector<FilterContainerView::ModelItem>> FilterContainerView::itemsBinder() {
    return rx::Binder<std::vector<ModelItem>>(weakAs<FilterContainerView>(),
                                              [](FilterContainerView& view, const std::vector<ModelItem>& items) {
                                                  view.setItems(items);
                                                  view.reloadItems();
                                              });
}

// Items are matched to rows by id and the first match wins, so ids should be unique within a list.
// With rows A, B, C shown, a list of changed B, unchanged A and new D refreshes row 1, skips row 0
// and appends D as row 3. C keeps its row, since removal happens in rebuildItems.
void FilterContainerView::reloadItems() {
    if (lastItems_.empty()) {
        rebuildItems();
        return;
    }
    for (const auto& item : items_) {
        const auto found = std::find_if(lastItems_.begin(), lastItems_.end(),
                                        [&](const ModelItem& shown) { return shown.id == item.id; });
        if (found != lastItems_.end()) {
            if (found->changeKey() == item.changeKey()) continue;
            const auto index = std::size_t(found - lastItems_.begin());
            updateItem(item, index);
            // The next list is compared with what is recorded here; with the old item left in
            // place, its old key would make the same row refresh again on the next reload.
            lastItems_[index] = item;
            continue;
        }
        // A range without a slider gets no row and is not recorded, which keeps the indexes
        // aligned and lets a later list that brings the slider add the row.
        if (const auto row = buildRow(item)) {
            stvStackView_->addArrangedSubview(row);
            lastItems_.push_back(item);
        }
    }
}

// Stack and lastItems_ are emptied together and refilled in the order of items_. The row views are
// new, so a row's expanded state is lost.
void FilterContainerView::rebuildItems() {
    removeAllSubviews(*stvStackView_);
    lastItems_.clear();
    for (const auto& item : items_) {
        if (const auto row = buildRow(item)) {
            stvStackView_->addArrangedSubview(row);
            lastItems_.push_back(item);
        }
    }
    layoutIfNeeded();
}

// Pushes new values into the existing control, so the subscriptions made in buildControl stay in
// force; their handlers still hold the item the row was built from. An index past the end of the
// stack is ignored.
void FilterContainerView::updateItem(const ModelItem& item, std::size_t index) {
    const auto& rows = stvStackView_->subviews();
    if (index >= rows.size()) return;
    const auto row = std::dynamic_pointer_cast<FilterParameterContainerView>(rows[index]);
    if (!row || !row->content()) return;
    const auto& content = row->content();
    // The casts name the control that buildControl makes for the type. If the new type no longer
    // fits the control in the row, that control is left as it is, while the title, indicator and
    // enabled state below are still refreshed.
    switch (item.type) {
        case TypeFilter::radiogroup:
            if (const auto group = std::dynamic_pointer_cast<RadioGroupView>(content)) {
                // The stored entries change together with the visible rows; otherwise a tap on
                // index 1 would be sent with the id that the second row had before.
                radioRows_[item.id] = Model::radioItems(item);
                showRadio(*group, item, radioRows_[item.id]);
            }
            break;
        case TypeFilter::value:
            if (const auto input = std::dynamic_pointer_cast<TextInputView>(content))
                input->input.value.accept(Model::valueText(item));
            break;
        case TypeFilter::range:
            // setModel writes neither relay, so this refresh does not send an action back to the
            // screen.
            if (const auto range = std::dynamic_pointer_cast<RangeSliderFilterView>(content); range && item.slider)
                range->setModel(rangeModel(*item.slider));
            break;
        case TypeFilter::toggle:
        case TypeFilter::toggleSingle:
            if (const auto toggles = std::dynamic_pointer_cast<ToggleFilterView>(content)) {
                toggleRows_[item.id] = Model::toggleItems(item);
                toggles->configure(toggleRows(toggleRows_[item.id]));
            }
            break;
        case TypeFilter::checkbox:
        case TypeFilter::checkboxSingle:
            if (const auto list = std::dynamic_pointer_cast<ListCheckBoxView>(content)) list->setItems(checkBoxRows(item));
            break;
    }
    // The key counts the title, so a renamed parameter shows its new name.
    row->setTitle(item.title);
    row->setIsShowSelectedIndicator(Model::isChosen(item));
    row->config.isEnabled.accept(item.isEnabled);
}

std::shared_ptr<uikit::UIView> FilterContainerView::buildRow(const ModelItem& item) {
    const auto control = buildControl(item);
    if (!control) return nullptr;
    const auto row = FilterParameterContainerView::create();
    row->setTitle(item.title);
    row->setContent(control);
    row->config.isEnabled.accept(item.isEnabled);
    row->setIsShowSelectedIndicator(Model::isChosen(item));
    return row;
}

// Creates the control, fills it from item and subscribes to its output. The subscriptions live in
// bag_, a member of this view, so the handlers hold the view weakly; a strong pointer would keep
// it from being freed. They copy item as it is now but read items_ when the input arrives.
std::shared_ptr<uikit::UIView> FilterContainerView::buildControl(const ModelItem& item) {
    const auto weak = weakAs<FilterContainerView>();
    switch (item.type) {
        case TypeFilter::checkbox:
        case TypeFilter::checkboxSingle: {
            const auto list = ListCheckBoxView::create();
            list->setItems(checkBoxRows(item));
            std::weak_ptr<ListCheckBoxView> weakList = list;
            list->selectedIndex()
                .catchAndReturn(0)
                .subscribe([weak, weakList, item](int) {
                    const auto view = weak.lock();
                    const auto shown = weakList.lock();
                    if (!view || !shown) return;
                    std::vector<Entry> entries;
                    // The index that arrives is ignored and the whole list is read, so boxes
                    // ticked earlier are reported along with the latest one.
                    for (const auto& row : shown->items()) entries.push_back({.id = row.id, .isOn = row.isSelected});
                    view->emit(Model::checkBoxAction(item, view->items_, entries));
                })
                .disposed(bag_);
            return list;
        }
        case TypeFilter::radiogroup: {
            const auto group = RadioGroupView::create();
            radioRows_[item.id] = Model::radioItems(item);
            showRadio(*group, item, radioRows_[item.id]);
            group->selectedIndex()
                .subscribe([weak, item](int index) {
                    const auto view = weak.lock();
                    if (!view) return;
                    // The index is looked up in the rows shown now, not in the captured item. An
                    // id with no stored rows gives an empty vector, and the range check then drops
                    // the tap.
                    const auto& shown = view->radioRows_[item.id];
                    if (index < 0 || std::size_t(index) >= shown.size()) return;
                    view->emit(Model::radioAction(item, view->items_, shown[std::size_t(index)].id));
                })
                .disposed(bag_);
            return group;
        }
        case TypeFilter::value: {
            const auto input = TextInputView::create();
            input->configuration.keyboardType.accept(uikit::UIKeyboardType::decimalPad);
            input->configuration.hint.accept(item.title);
            if (item.valueTypeParameter) input->configuration.maskType.accept(decimalInputMask(item.valueTypeParameter->integerCount, item.valueTypeParameter->fractionCount));
            input->input.value.accept(Model::valueText(item));
            input->output.endEditing.asObservable()
                .subscribe([weak, item, field = std::weak_ptr(input)](const std::string& text) {
                    const auto view = weak.lock();
                    if (!view) return;
                    // The field shows what is sent: no separator left alone or at the end.
                    if (const auto shown = field.lock()) shown->input.value.accept(Model::typedValue(text));
                    view->emit(Model::valueAction(item, view->items_, text));
                })
                .disposed(bag_);
            return input;
        }
        case TypeFilter::range: {
            if (!item.slider) return nullptr;
            const auto range = RangeSliderFilterView::create();
            range->setModel(rangeModel(*item.slider));
            range->minValueRelay().asObservable()
                .compactMap()
                .subscribe([weak, item](double lower) {
                    if (const auto view = weak.lock()) view->emit(Model::rangeLowerAction(item, view->items_, lower));
                })
                .disposed(bag_);
            range->maxValueRelay().asObservable()
                .compactMap()
                .subscribe([weak, item](double upper) {
                    if (const auto view = weak.lock()) view->emit(Model::rangeUpperAction(item, view->items_, upper));
                })
                .disposed(bag_);
            return range;
        }
        case TypeFilter::toggle:
        case TypeFilter::toggleSingle: {
            const auto toggles = ToggleFilterView::create();
            toggleRows_[item.id] = Model::toggleItems(item);
            toggles->configure(toggleRows(toggleRows_[item.id]));
            toggles->onSwitchRelay().asObservable()
                .subscribe([weak, item](int index) {
                    const auto view = weak.lock();
                    if (!view) return;
                    auto& pending = view->toggleRows_[item.id];
                    // The action is worked out from the states before the flip. The flip is stored
                    // before emit because a subscriber may answer at once and have updateItem
                    // replace these entries; flipping afterwards would reverse the fresh state.
                    // With two switches off, a tap on 1 stores off, on, and a following tap on 0
                    // starts from there.
                    const auto action = Model::toggleAction(item, view->items_, pending, index);
                    if (!action) return;
                    // A toggleSingle keeps its state in entry 0 whatever index arrives. A negative
                    // index turns into a huge size_t and fails the bound check below.
                    const std::size_t flipped = item.type == TypeFilter::toggleSingle ? 0 : std::size_t(index);
                    if (flipped < pending.size()) pending[flipped].isOn = !pending[flipped].isOn;
                    view->emit(action);
                })
                .disposed(bag_);
            return toggles;
        }
    }
    return nullptr;
}

// An empty action is dropped here, so the handlers can pass on the model's result unchecked.
void FilterContainerView::emit(const std::optional<Action>& action) {
    if (action) actionRelay_.accept(*action);
}
