#pragma once

#include <memory>

#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIView.h"

// The brand artwork of the first screen: the logo and the slogan at the top left, the city along the bottom.
class LaunchView final : public uikit::UIView {
public:
    static std::shared_ptr<LaunchView> create(uikit::CGRect frame);

    const std::shared_ptr<uikit::UIImageView>& ivLogo() const { return ivLogo_; }
    const std::shared_ptr<uikit::UIImageView>& ivText() const { return ivText_; }
    const std::shared_ptr<uikit::UIImageView>& ivCity() const { return ivCity_; }

protected:
    explicit LaunchView(uikit::CGRect frame);

private:
    void setupViews();

    std::shared_ptr<uikit::UIImageView> ivLogo_;
    std::shared_ptr<uikit::UIImageView> ivText_;
    std::shared_ptr<uikit::UIImageView> ivCity_;
};
