#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "platform/uikit/text/UILabel.h"

// What the catalogue root shows when its categories could not be loaded: a message and a retry button.
class CatalogRetryView : public uikit::UIView {
public:
    static std::shared_ptr<CatalogRetryView> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UILabel>& lblInfo() const { return lblInfo_; }
    const std::shared_ptr<CommonButton>& btnRetry() const { return btnRetry_; }

protected:
    explicit CatalogRetryView(uikit::CGRect frame);
    void setupViews();

private:
    std::shared_ptr<uikit::UILabel> lblInfo_ = uikit::UILabel::create();
    std::shared_ptr<CommonButton> btnRetry_;
};
