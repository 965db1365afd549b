#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// The label badge of a product: a short white text over a background shape tinted in the label's colour. Its
// size follows the text.
class LabelView : public CustomView {
public:
    static std::shared_ptr<LabelView> create(uikit::CGRect frame = {});

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const std::optional<uikit::UIColor>& bgColor() const { return bgColor_; }
    // A colour tints the background; none leaves the tint as it is.
    void setBgColor(std::optional<uikit::UIColor> color);

    const std::shared_ptr<uikit::UIImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }

protected:
    explicit LabelView(uikit::CGRect frame);
    void setup() override;

private:
    std::optional<std::string> text_;
    std::optional<uikit::UIColor> bgColor_;
    std::shared_ptr<uikit::UIImageView> imgBackground_;
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
};
