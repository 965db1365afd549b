/*
 * Declares a card that is given a Model and shows its three texts in labels it creates together
 * with itself. The stack and the styling are added by setupViews(), which create() calls after
 * construction.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// An office or contact address as text: a bold title, a description of any length and one line of further
// information.
class AddressCardView : public uikit::UIView {
public:
    struct Model {
        std::string title{};
        std::string descriptionText{};
        std::string additionalInfo{};

        // Compares member by member: two models are equal when all three texts are.
        bool operator==(const Model&) const = default;
    };

    static std::shared_ptr<AddressCardView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None changes nothing on screen.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UILabel>& lblAdditionalInfo() const { return lblAdditionalInfo_; }

protected:
    // Protected, so that outside code has to go through create() and cannot end up with a card
    // whose labels were never stacked.
    explicit AddressCardView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    // Empty until the first setModel(), and empty again after none is passed.
    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblAdditionalInfo_ = uikit::UILabel::create();
};
