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

// One switch row of a filter: the switch and its title. Only the switch's area takes taps; a disabled row
// takes none.
class ToggleFilterItemView : public uikit::UIView {
public:
    struct Model {
        std::string title{};
        bool isOn = false;
        bool isDisabled = false;

        bool operator==(const Model&) const = default;
    };

    static std::shared_ptr<ToggleFilterItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None changes nothing on screen.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UISwitch>& swToggle() const { return swToggle_; }
    const std::shared_ptr<uikit::UIButton>& btnToggle() const { return btnToggle_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }

protected:
    explicit ToggleFilterItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void applyEnabledStyle(bool isOn);
    virtual void applyDisabledStyle(bool isOn);

private:
    void applyStyle(uikit::UIColor track, uikit::UIColor thumb);

    std::optional<Model> model_;
    std::shared_ptr<uikit::UISwitch> swToggle_ = uikit::UISwitch::create();
    std::shared_ptr<uikit::UIButton> btnToggle_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> wrapTitleView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
};

// The switch list of a filter. It changes no switch by itself: a tap reports the row's index and the owner
// answers with new items.
class ToggleFilterView : public uikit::UIView {
public:
    struct Item {
        std::string id{};  // the owner's key of the value; the list only carries it
        ToggleFilterItemView::Model model{};

        bool operator==(const Item&) const = default;
    };

    static std::shared_ptr<ToggleFilterView> create(uikit::CGRect frame = {});

    const std::vector<Item>& items() const { return items_; }
    // Makes `items` the content and rebuilds every row.
    virtual void configure(std::vector<Item> items);
    // The index of each row whose switch is tapped.
    rx::Observable<int> onSwitch() const { return onSwitchRelay_.asObservable(); }

    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }

protected:
    explicit ToggleFilterView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::vector<Item> items_;
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    rx::PublishRelay<int> onSwitchRelay_;
    // Renewed with each rebuild, so removed rows never report.
    rx::DisposeBag bag_;
};
