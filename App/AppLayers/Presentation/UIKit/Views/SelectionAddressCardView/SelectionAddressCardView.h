/*
 * Declares a row that outside code makes through create() and then fills with setModel(), as often
 * as it likes. The subviews exist from construction on and stay the same objects for the row's
 * life; a new model changes only their content.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/views/UIImageView.h"

// An address card in a list where one is chosen: the card beside a radio image, a hairline under them.
class SelectionAddressCardView : public uikit::UIView {
public:
    // The flag picks the radio image and nothing else; the inner model goes to the address card
    // unchanged.
    struct Model {
        bool isSelected = false;
        AddressCardView::Model model{};
    };

    static std::shared_ptr<SelectionAddressCardView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the row as it is.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UIImageView>& imgSelection() const { return imgSelection_; }
    const std::shared_ptr<AddressCardView>& addressCard() const { return addressCard_; }
    const std::shared_ptr<uikit::UIView>& separatorView() const { return separatorView_; }
    uikit::CGFloat heightSeparator() const { return heightSeparator_; }

protected:
    explicit SelectionAddressCardView(uikit::CGRect frame);
    // Called by create() after construction. That factory builds this very class, so a subclass
    // that overrides this needs a factory of its own.
    virtual void setupViews();

private:
    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> imgSelection_ = uikit::UIImageView::create();
    std::shared_ptr<AddressCardView> addressCard_ = AddressCardView::create();
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    // Has no default: the constructor sets it from the screen's scale, and setupViews() then turns
    // it into a constraint.
    uikit::CGFloat heightSeparator_;
};
