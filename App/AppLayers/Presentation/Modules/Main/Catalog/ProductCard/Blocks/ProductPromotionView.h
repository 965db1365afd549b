/*
 * Keeps the expiry text beside the views that draw it. The views are handed out as const
 * references to shared pointers, so a caller can restyle one but can't put another in its place.
 */
#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "platform/uikit/text/UILabel.h"

// The product card's sale badge: a red chip with the promotion word, then until when the promotion runs.
class ProductPromotionView : public CustomView {
public:
    static std::shared_ptr<ProductPromotionView> create(uikit::CGRect frame = {});

    const std::string& expireDate() const { return expireDate_; }
    virtual void setExpireDate(std::string expireDate);

    const std::shared_ptr<uikit::UIView>& saleView() const { return saleView_; }
    const std::shared_ptr<uikit::UILabel>& lblSale() const { return lblSale_; }
    const std::shared_ptr<uikit::UILabel>& lblDateExpireSale() const { return lblDateExpireSale_; }

protected:
    explicit ProductPromotionView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override { setupViews(); }
    // Runs from setup(). An override that doesn't call this one has to style, add and constrain
    // all three views itself.
    virtual void setupViews();

private:
    std::string expireDate_;
    std::shared_ptr<uikit::UIView> saleView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblSale_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDateExpireSale_ = uikit::UILabel::create();
};
