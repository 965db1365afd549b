/*
 * Shows a list of models as a column of rows and keeps at most one selected once a choice is made.
 * The models in `items_` are the only record of the choice: a new list or a selection changes
 * them, and each change rebuilds the rows. Taps and `input.selectIndex` both go through
 * `selectIndex`, but only a tap is reported in the output.
 */
#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionView.h"

#include "platform/rx/Binder.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<SelectionView> SelectionView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<SelectionView>(new SelectionView(frame));
    view->setupViews();
    return view;
}

void SelectionView::setupViews() {
    addSubview(stvContent_);
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setSpacing(0);
    stvContent_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });

    const auto self = weakAs<SelectionView>();
    // New lists are copied into `items_` and not sent straight to the rows, so a later selection
    // has the current models to work on.
    input_.items.asObservable().bind(items_).disposed(bag_);
    input_.selectIndex.asObservable()
        .bind(rx::Binder<int>(self, [](SelectionView& view, int index) { view.selectIndex(index); }))
        .disposed(bag_);
    items_.asObservable()
        .bind(rx::Binder<std::vector<Model>>(
            self, [](SelectionView& view, const std::vector<Model>& models) { view.rebuildRows(models); }))
        .disposed(bag_);
}

void SelectionView::selectIndex(int index) {
    const auto& current = items_.value();
    if (index < 0 || std::size_t(index) >= current.size()) return;
    auto updated = current;
    // Sets every flag, not just the chosen one, so a list that arrived with several selected is
    // left with one: index 1 of three gives false, true, false.
    for (std::size_t i = 0; i < updated.size(); ++i) updated[i].isSelected = int(i) == index;
    items_.accept(std::move(updated));
}

void SelectionView::rebuildRows(const std::vector<Model>& models) {
    // A copy of the list, because removing a row changes the stack's own list and would upset a
    // loop over it.
    const auto oldRows = stvContent_->subviews();
    for (const auto& row : oldRows) row->removeFromSuperview();
    const auto self = weakAs<SelectionView>();
    for (std::size_t i = 0; i < models.size(); ++i) {
        const auto row = SelectionItemView::create();
        row->setModel(models[i]);
        const int index = int(i);
        // Both captures are weak: the view's bag holds this subscription and the row's relay holds
        // the handler, so strong ones would keep view and row alive in a cycle.
        row->output()
            .selected.asObservable()
            .subscribe([self, weakRow = std::weak_ptr<SelectionItemView>(row), index](const rx::Unit&) {
                // The tapped row is replaced while it reports its tap: it stays alive until the report ends.
                const auto tapped = weakRow.lock();
                if (const auto view = self.lock()) view->rowTapped(index);
            })
            .disposed(bag_);
        stvContent_->addArrangedSubview(row);
    }
}

void SelectionView::rowTapped(int index) {
    // Selecting comes before the report, so a listener finds the models and rows already updated.
    // The rebuild replaces the row that was tapped.
    rx::Binder<int>(weakAs<SelectionView>(), [](SelectionView& view, int tapped) { view.selectIndex(tapped); })
        .onNext(index);
    output_.selectedIndex.accept(index);
}
