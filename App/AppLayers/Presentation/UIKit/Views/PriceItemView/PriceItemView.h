#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UILabel.h"

// A price on one label. A styled price is shown as its owner styled it; a plain text takes the look of the
// style: dark and heavy for a price, grey for a price that is not known or a product that is not sold.
class PriceItemView : public uikit::UIView {
public:
    enum class Style { undefined, notAvailable, normal };

    static std::shared_ptr<PriceItemView> create(uikit::CGRect frame = {});

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::optional<uikit::NSAttributedString>& attributedTitle() const { return attributedTitle_; }
    // Shown in place of the plain title while set.
    void setAttributedTitle(std::optional<uikit::NSAttributedString> title);
    Style style() const { return style_; }
    void setStyle(Style style);

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }

protected:
    explicit PriceItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    void update();

    std::optional<std::string> title_;
    std::optional<uikit::NSAttributedString> attributedTitle_;
    Style style_ = Style::normal;
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
};
