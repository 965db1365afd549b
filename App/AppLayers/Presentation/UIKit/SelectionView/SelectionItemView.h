/*
 * Declares a row that shows a model and reports taps, and leaves the choice itself to its owner.
 * Data goes in through `setModel` and comes out as an event without a value, so the owner has to
 * know which row it listens to. The selected state is part of the model, and the row offers no
 * separate way to change it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// One entry of a selection list: title, optional grey subtitle, the radio mark at the right and a hairline.
class SelectionItemView : public uikit::UIView {
public:
    struct Model {
        // For the screen's own use.
        std::string id;
        std::string title;
        // Absent means that no second line is shown; an empty string counts as present and still
        // shows the label.
        std::optional<std::string> subTitle;
        // Decides both the mark and the weight of the title.
        bool isSelected = false;

        // Compares all four fields, so two models that differ only in `isSelected` are not equal.
        bool operator==(const Model&) const = default;
    };
    struct Output {
        // Fires once for each recognized tap, also on an entry that is already selected.
        rx::PublishRelay<rx::Unit> selected;
    };

    static std::shared_ptr<SelectionItemView> create(uikit::CGRect frame = {});

    // Empty until the first `setModel`.
    const std::optional<Model>& model() const { return model_; }
    void setModel(std::optional<Model> model);
    const Output& output() const { return output_; }

    const std::shared_ptr<uikit::UIStackView>& stvTitleContainer() const { return stvTitleContainer_; }
    const std::shared_ptr<uikit::UILabel>& title() const { return title_; }
    const std::shared_ptr<uikit::UILabel>& subTitle() const { return subTitle_; }
    const std::shared_ptr<uikit::UIImageView>& imgSelectionLogo() const { return imgSelectionLogo_; }
    const std::shared_ptr<uikit::UIView>& separatorView() const { return separatorView_; }

protected:
    explicit SelectionItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    // Called by each `setModel`, also for an empty model, so an override must check `model()`
    // before it reads from it.
    virtual void applyModel();
    // The mark for the current model: selected only for a model that says so.
    virtual std::optional<uikit::UIImage> updateSelection() const;

private:
    std::optional<Model> model_;
    Output output_;
    std::shared_ptr<uikit::UIStackView> stvTitleContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> title_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> subTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> imgSelectionLogo_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    // Holds the tap subscription, which therefore ends with the row.
    rx::DisposeBag bag_;
};
