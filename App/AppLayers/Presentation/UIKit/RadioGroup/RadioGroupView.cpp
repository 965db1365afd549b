/*
 * Keeps a column of radio rows in which a tap moves the mark. `setItems` replaces the rows, and
 * each row's tap stream is mapped to its position and leads to `setSelect`, which moves the mark,
 * before the callback and the stream report the index. A call to `setSelect` from code takes the
 * same path without the reports.
 */
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<RadioGroupView> RadioGroupView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<RadioGroupView>(new RadioGroupView(frame));
    view->setupViews();
    return view;
}

void RadioGroupView::setupViews() {
    itemsStack_->setAxis(uikit::UILayoutAxis::vertical);
    itemsStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    itemsStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    itemsStack_->setSpacing(24);
    addSubview(itemsStack_);
    itemsStack_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

void RadioGroupView::setSelect(int index) {
    // Stored before the range check in `select(int)`, so `select()` returns the last index passed
    // even when no row has it: after -1 it is -1 and the marks stay.
    select_ = index;
    select(index);
}

void RadioGroupView::setItems(std::vector<Item> items) {
    items_ = std::move(items);
    configure(items_);
}

void RadioGroupView::setSpacingItems(std::optional<uikit::CGFloat> spacing) {
    spacingItems_ = spacing;
    // Without a value the stack keeps its present spacing, which is 24 until some other value is
    // set.
    if (spacing) itemsStack_->setSpacing(*spacing);
}

// No row starts marked: a row the customer cannot choose is never shown as the choice unless a screen says so.
void RadioGroupView::configure(const std::vector<Item>& items) {
    removeAllSubviews(*itemsStack_);
    const auto weak = weakAs<RadioGroupView>();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto row = RadioGroupItemView::create();
        row->setTitle(items[i].title);
        row->lblTitle()->setText(items[i].title);
        row->setIsEnabled(items[i].enabled);
        row->updateAppearance();
        itemsStack_->addArrangedSubview(row);
        // The group is captured weakly because the subscription lives in its own bag; a strong
        // reference would keep the group alive for good.
        row->selectionStream()
            .map([index = int(i)](bool) { return index; })
            .subscribe([weak](int index) {
                const auto group = weak.lock();
                if (!group) return;
                // Done before the reports, so a listener that reads `select()` or the marks finds
                // the new choice.
                group->setSelect(index);
                group->selectedIndexChanged_(index);
                group->selectedIndexRelay_.accept(index);
            })
            .disposed(bag_);
    }
}

void RadioGroupView::select(int index) {
    const auto& rows = itemsStack_->subviews();
    if (index < 0 || std::size_t(index) >= rows.size()) return;
    const auto row = std::dynamic_pointer_cast<RadioGroupItemView>(rows[std::size_t(index)]);
    if (!row) return;
    // Unmarking comes before marking because both may be the same row. Tapping the marked row has
    // toggled it off; here it is set to false, then to true, and so ends marked.
    if (selectedItemView_) {
        selectedItemView_->setSelected(false);
        selectedItemView_->updateAppearance();
    }
    row->setSelected(true);
    row->updateAppearance();
    selectedItemView_ = row;
}
