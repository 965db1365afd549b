#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// One saved filter set in their list: a radio mark for the set in use, its name and an edit button. The row only
// reports taps: on the edit button, or anywhere else.
class UserFilterItemView : public uikit::UIView {
public:
    struct Model {
        std::string title{};
        bool selected = false;

        bool operator==(const Model&) const = default;
    };
    struct Output {
        rx::PublishRelay<rx::Unit> select;
        rx::PublishRelay<rx::Unit> edit;
    };

    static std::shared_ptr<UserFilterItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None keeps what is shown.
    void configure(std::optional<Model> model);
    // Replaces every earlier tap subscription, so a reused row reports only to its current relays.
    virtual void bindOutput(const rx::PublishRelay<rx::Unit>& select, const rx::PublishRelay<rx::Unit>& edit);

    const std::shared_ptr<uikit::UIImageView>& ivSelectionIcon() const { return ivSelectionIcon_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIButton>& btnEdit() const { return btnEdit_; }
    const std::shared_ptr<uikit::UIButton>& btnSelect() const { return btnSelect_; }

protected:
    explicit UserFilterItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupAppearance();
    virtual void setupConstraints();

private:
    std::optional<Model> model_;
    std::shared_ptr<uikit::UIImageView> ivSelectionIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIButton> btnEdit_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIButton> btnSelect_ = uikit::UIButton::create();
    std::optional<rx::DisposeBag> bag_;
};
