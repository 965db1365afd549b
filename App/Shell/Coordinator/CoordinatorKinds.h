#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/Shell/Coordinator/Coordinator.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/views/UIWindow.h"

// Coordinator of a window; base of the app's window coordinator.
class WindowCoordinator : public Coordinator<uikit::UIWindow> {
public:
    static std::shared_ptr<WindowCoordinator> create(const std::shared_ptr<uikit::UIWindow>& container) {
        return std::shared_ptr<WindowCoordinator>(new WindowCoordinator(container));
    }

protected:
    using Coordinator::Coordinator;
};

// Coordinator of a navigation stack; base of the root flow and of every feature coordinator, which push,
// pop and set stacks on container() directly.
class NavigationCoordinator : public Coordinator<uikit::UINavigationController> {
public:
    static std::shared_ptr<NavigationCoordinator> create(
        const std::shared_ptr<uikit::UINavigationController>& container) {
        return std::shared_ptr<NavigationCoordinator>(new NavigationCoordinator(container));
    }

    // Pops to the root controller; the popped controllers are let go.
    virtual void popToRoot(bool animated);
    // Sets the presentation style on `controller` first when one is given, then presents it from the container.
    virtual void present(const std::shared_ptr<uikit::UIViewController>& controller,
                         std::optional<uikit::UIViewController::ModalPresentationStyle> style, bool animated,
                         std::function<void()> completion = {});
    // Dismisses what the container presents, or the container itself when it is presented; otherwise does
    // nothing and never calls `completion`.
    virtual void dismiss(bool animated, std::function<void()> completion = {});
    // Removes the last `count` controllers of the stack, appends `controllers` and sets the result. A count
    // above the stack's length is a programming error that stops the program.
    virtual void replaceLast(std::size_t count, const std::vector<std::shared_ptr<uikit::UIViewController>>& controllers,
                             bool animated);

protected:
    using Coordinator::Coordinator;
};

// Coordinator of the tab bar; base of the main flow.
class TabBarCoordinator : public Coordinator<uikit::UITabBarController> {
public:
    static std::shared_ptr<TabBarCoordinator> create(const std::shared_ptr<uikit::UITabBarController>& container) {
        return std::shared_ptr<TabBarCoordinator>(new TabBarCoordinator(container));
    }

    virtual void setViewControllers(std::vector<std::shared_ptr<uikit::UIViewController>> controllers, bool animated);

protected:
    using Coordinator::Coordinator;
};

// Coordinator of a plain controller.
class ViewControllerCoordinator : public Coordinator<uikit::UIViewController> {
public:
    static std::shared_ptr<ViewControllerCoordinator> create(
        const std::shared_ptr<uikit::UIViewController>& container) {
        return std::shared_ptr<ViewControllerCoordinator>(new ViewControllerCoordinator(container));
    }

protected:
    using Coordinator::Coordinator;
};
