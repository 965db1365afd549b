/*
 * Carries out the navigation and tab bar operations by passing them to the container. Each one
 * fetches the container through container(), which stops the program when it has gone, so these
 * calls need a live container.
 */
#include "App/Shell/Coordinator/CoordinatorKinds.h"

#include <string>

void NavigationCoordinator::popToRoot(bool animated) { container()->popToRootViewController(animated); }

void NavigationCoordinator::present(const std::shared_ptr<uikit::UIViewController>& controller,
                                    std::optional<uikit::UIViewController::ModalPresentationStyle> style,
                                    bool animated, std::function<void()> completion) {
    // The style is set before presenting because the presentation reads it as it starts.
    if (style) controller->setModalPresentationStyle(*style);
    container()->present(controller, animated, std::move(completion));
}

void NavigationCoordinator::dismiss(bool animated, std::function<void()> completion) {
    const auto navigation = container();
    // Covers both roles, presenting and being presented; with neither there is nothing to dismiss.
    if (!navigation->presentedViewController() && !navigation->presentingViewController()) return;
    navigation->dismiss(animated, std::move(completion));
}

void NavigationCoordinator::replaceLast(std::size_t count,
                                        const std::vector<std::shared_ptr<uikit::UIViewController>>& controllers,
                                        bool animated) {
    const auto navigation = container();
    auto stack = navigation->viewControllers();
    // Checked before the erase, since stepping back past the beginning of the vector is undefined.
    if (count > stack.size())
        platform::fatal("Cannot replace the last " + std::to_string(count) + " of " + std::to_string(stack.size()) +
                        " view controllers");
    // With a stack of A, B, C, a count of 2 and the new controller D, the erase leaves A and the
    // insert gives A, D. A count of 0 just appends.
    stack.erase(stack.end() - std::ptrdiff_t(count), stack.end());
    stack.insert(stack.end(), controllers.begin(), controllers.end());
    // The edited copy is handed over in one call, so the intermediate stack is never set on the
    // container.
    navigation->setViewControllers(std::move(stack), animated);
}

void TabBarCoordinator::setViewControllers(std::vector<std::shared_ptr<uikit::UIViewController>> controllers,
                                           bool animated) {
    container()->setViewControllers(std::move(controllers), animated);
}
