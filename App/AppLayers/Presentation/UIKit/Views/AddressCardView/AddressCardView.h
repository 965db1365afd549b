#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// An office or address as a text card: a bold title, a description over as many lines as it needs, and one line
// of additional information.
class AddressCardView : public uikit::UIView {
public:
    struct Model {
        std::string title{};
        std::string descriptionText{};
        std::string additionalInfo{};

        bool operator==(const Model&) const = default;
    };

    static std::shared_ptr<AddressCardView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the card as it is.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UILabel>& lblAdditionalInfo() const { return lblAdditionalInfo_; }

protected:
    explicit AddressCardView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblAdditionalInfo_ = uikit::UILabel::create();
};
