/*
 * Connects a text field to a picker that serves as its input view. An index set from outside moves
 * the picker, fills in the text and is remembered; a row picked by the user fills in the text and
 * is reported as an index. New items clear the remembered index, and starting to edit without one
 * selects row 0.
 */
#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"

#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using Items = std::vector<std::string>;

std::shared_ptr<PickerInputView> PickerInputView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<PickerInputView>(new PickerInputView(frame));
    view->setupViews();
    return view;
}

std::string PickerInputView::item(int index, const Items& items) {
    // The sign is tested first, because a negative index cast to size_t would become huge. An
    // index outside the list gives empty text.
    if (index < 0 || std::size_t(index) >= items.size()) return "";
    return items[std::size_t(index)];
}

void PickerInputView::setupViews() {
    addSubview(tfInput_);
    tfInput_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    tfInput_->configuration.inputView.accept(pickerView_);

    const auto items = input_.items.asObservable();
    // Weak, because the subscription using it is kept in the view's own bag and would otherwise
    // keep the view alive.
    const auto self = weakAs<PickerInputView>();

    items.bind(rx::Binder<Items>(pickerView_, [](uikit::UIPickerView& picker, const Items& titles) {
             picker.setTitles(titles);
         }))
        .disposed(bag_);
    input_.selectedIndex.asObservable()
        .bind(rx::Binder<int>(pickerView_, [](uikit::UIPickerView& picker, int index) { picker.selectRow(index, 0, false); }))
        .disposed(bag_);
    input_.selectedIndex.asObservable()
        .withLatestFrom(items, [](int index, const Items& list) { return item(index, list); })
        .bind(tfInput_->input.value)
        .disposed(bag_);
    input_.selectedIndex.asObservable()
        .map([](int index) { return std::optional<int>(index); })
        .bind(selectedIndex_)
        .disposed(bag_);

    const auto picked = uikit::selectedRows(pickerView_);
    picked.withLatestFrom(items, [](int row, const Items& list) { return item(row, list); })
        .bind(tfInput_->input.value)
        .disposed(bag_);
    picked.bind(output_.index).disposed(bag_);

    items.map([](const Items&) { return std::optional<int>(); }).bind(selectedIndex_).disposed(bag_);

    tfInput_->output.startEditing.asObservable()
        .withLatestFrom(selectedIndex_.asObservable())
        .bind(rx::Binder<std::optional<int>>(self, [](PickerInputView& view, const std::optional<int>& selected) {
            // An index already remembered is kept, so editing again does not jump back to row 0.
            if (selected) return;
            // Sent through the input so the picker, text and remembered index follow; the index
            // output is not fed from there and needs its own call.
            view.input_.selectedIndex.accept(0);
            view.output_.index.accept(0);
        }))
        .disposed(bag_);

    selectedIndex_.asObservable()
        .compactMap()
        .withLatestFrom(items, [](int index, const Items& list) { return item(index, list); })
        .bind(output_.item)
        .disposed(bag_);
}
