#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

namespace uikit {

class UIViewController;

// The root of what is on screen. Its root controller's view fills it; while the window is visible, the root
// controller appears and disappears with it.
class UIWindow : public UIView {
public:
    explicit UIWindow(CGRect frame);
    UIWindow();
    ~UIWindow() override;

    std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_; }
    // Replaces the root: the old one disappears (with what it presents) and is let go, the new one appears.
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    // Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    void layoutSubviews() override;
    // Nothing while the application ignores interaction events.
    std::shared_ptr<UIView> hitTest(CGPoint point) override;

protected:
    bool isWindow() const override { return true; }

private:
    bool visible_ = false;
    std::shared_ptr<UIViewController> rootViewController_;
};

}  // namespace uikit
