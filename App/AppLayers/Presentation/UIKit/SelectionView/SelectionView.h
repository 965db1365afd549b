#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionItemView.h"
#include "platform/rx/BehaviorRelay.h"

// A single-choice list drawn from its records: the selection is the records' `isSelected`, and every change
// of the list or of the selection redraws all rows. A tap selects the row and reports its index.
class SelectionView : public uikit::UIView {
public:
    using Model = SelectionItemView::Model;
    struct Input {
        rx::PublishRelay<std::vector<Model>> items;
        // Makes that entry the only selected one; an index outside the list is ignored. Never reported.
        rx::PublishRelay<int> selectIndex;
    };
    struct Output {
        rx::PublishRelay<int> selectedIndex;
    };

    static std::shared_ptr<SelectionView> create(uikit::CGRect frame = {});

    const Input& input() const { return input_; }
    const Output& output() const { return output_; }
    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const rx::BehaviorRelay<std::vector<Model>>& items() const { return items_; }

protected:
    explicit SelectionView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    void selectIndex(int index);
    void rebuildRows(const std::vector<Model>& models);
    void rowTapped(int index);

    Input input_;
    Output output_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    rx::DisposeBag bag_;
    rx::BehaviorRelay<std::vector<Model>> items_{{}};
};
