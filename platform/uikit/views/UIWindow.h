#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/views/UIView.h"

namespace uikit {

class UIViewController;

// The root of what is on screen. Its root controller's view fills it; while the window is visible, the root
// controller appears and disappears with it.
class UIWindow : public UIView {
public:
    static std::shared_ptr<UIWindow> create(CGRect frame) { return std::shared_ptr<UIWindow>(new UIWindow(frame)); }
    static std::shared_ptr<UIWindow> create() { return std::shared_ptr<UIWindow>(new UIWindow()); }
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

    // What shows the window's pixels (a desktop window, an image) sets a handler: after a commit that changed
    // what the window shows, it is called on the main thread, and the display takes the damage and paints it.
    // Setting one shows the window to every commit.
    void setDisplayHandler(std::function<void()> handler);
    bool hasDisplayHandler() const { return bool(displayHandler_); }
    // The parts of the screen, in its whole points, that the window changed since the last call (the window's
    // coordinates less its bounds' origin, which moves while its content is lifted above the keyboard).
    std::vector<CGRect> takeDamage();
    // For the commit: gathers what changed on screen and tells the display.
    void commitDisplay();
    // For views that leave the window, and what paints over it: that part of the screen is to be painted over.
    void addDamage(CGRect rect);

protected:
    explicit UIWindow(CGRect frame);
    UIWindow();

    bool isWindow() const override { return true; }

private:
    bool visible_ = false;
    std::function<void()> displayHandler_;
    std::vector<CGRect> damage_;
    std::shared_ptr<UIViewController> rootViewController_;
};

}  // namespace uikit
