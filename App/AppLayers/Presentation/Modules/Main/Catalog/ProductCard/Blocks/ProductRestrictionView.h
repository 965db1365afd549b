/*
 * Holds the text and the icon of a notice together with the views that draw them, so the getters
 * return what was last set without asking the views. Each setter takes its argument by value, and
 * the notice keeps its own copy.
 */
#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// One notice of the product card: an icon in the top-left corner and its text in a column 36 points in.
class ProductRestrictionView : public CustomView {
public:
    static std::shared_ptr<ProductRestrictionView> create(uikit::CGRect frame = {});

    const std::string& text() const { return text_; }
    virtual void setText(std::string text);
    const uikit::UIImage& icon() const { return icon_; }
    virtual void setIcon(uikit::UIImage icon);

    const std::shared_ptr<uikit::UILabel>& lblText() const { return lblText_; }
    const std::shared_ptr<uikit::UIImageView>& ivIcon() const { return ivIcon_; }

protected:
    explicit ProductRestrictionView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override { setupViews(); }
    virtual void setupViews();

private:
    std::string text_;
    // An image of zero size stands in until setIcon is called, so icon() has a value to return
    // from the start.
    uikit::UIImage icon_{uikit::CGSize{0, 0}};
    std::shared_ptr<uikit::UILabel> lblText_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> ivIcon_ = uikit::UIImageView::create();
};
