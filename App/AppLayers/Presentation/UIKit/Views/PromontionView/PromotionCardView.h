#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// A promotion in the promotion list: a wide picture with rounded corners, the title and the description.
class PromotionCardView : public uikit::UIView {
public:
    struct Model {
        std::string title{};
        std::string description{};
        // Absolute, made by the promotion list.
        std::optional<std::string> imageUrl{};
    };
    // The picture's proportions.
    static constexpr uikit::CGFloat imageHeight = 168;
    static constexpr uikit::CGFloat imageWidth = 327;

    static std::shared_ptr<PromotionCardView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the card as it is; a new model cancels the earlier picture's download.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }
    const std::shared_ptr<uikit::UIImageView>& image() const { return image_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }

protected:
    explicit PromotionCardView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> image_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
};
