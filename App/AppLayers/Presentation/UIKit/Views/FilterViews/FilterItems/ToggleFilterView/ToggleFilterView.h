#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// One switch row of a toggle filter: the switch and its title. Only the switch's area takes taps, and the row
// never flips the switch itself: its owner answers a tap with a new model.
class ToggleFilterItemView : public uikit::UIView {
public:
    struct Model {
        std::string title{};
        bool isOn = false;
        // A row that cannot be changed takes no touches.
        bool isDisabled = false;

        bool operator==(const Model&) const = default;
    };

    static std::shared_ptr<ToggleFilterItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the row as it is.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UISwitch>& swToggle() const { return swToggle_; }
    const std::shared_ptr<uikit::UIButton>& btnToggle() const { return btnToggle_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIView>& wrapTitleView() const { return wrapTitleView_; }
    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }

protected:
    explicit ToggleFilterItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void applyEnabledStyle(bool isOn);
    virtual void applyDisabledStyle(bool isOn);

private:
    // The track takes one colour as on tint, background and tint, rounded to a pill.
    void style(const uikit::UIColor& track, const uikit::UIColor& thumb);

    std::optional<Model> model_;
    std::shared_ptr<uikit::UISwitch> swToggle_ = uikit::UISwitch::create();
    std::shared_ptr<uikit::UIButton> btnToggle_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> wrapTitleView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
};

// The switch rows of a filter of kind "toggle" or "toggleSingle". It keeps no choice of its own: a tap reports
// the row's index, and the owner hands new items.
class ToggleFilterView : public uikit::UIView {
public:
    struct Item {
        // The owner's; the list never reads it.
        std::string id{};
        ToggleFilterItemView::Model model{};

        bool operator==(const Item&) const = default;
    };

    static std::shared_ptr<ToggleFilterView> create(uikit::CGRect frame = {});

    const std::vector<Item>& items() const { return items_; }
    // Replaces every row; taps on the rows it replaces are no longer reported.
    virtual void configure(std::vector<Item> items);

    // The index in `items` of the row whose switch was tapped.
    const rx::PublishRelay<int>& onSwitchRelay() const { return onSwitchRelay_; }
    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }

protected:
    explicit ToggleFilterView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::vector<Item> items_;
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    rx::PublishRelay<int> onSwitchRelay_;
    rx::DisposeBag bag_;
};
