/*
 * Joins the root page to its view model protocol through the shared showcase controller, adding
 * the title and the binding of taps to commands.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitView.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewModelProtocol.h"

// The showcase root's screen, titled "UIKit".
class UIKitViewController final : public ShowcaseViewController<UIKitView, UIKitViewModelProtocol> {
public:
    static std::shared_ptr<UIKitViewController> create();
    ~UIKitViewController() override;

    void viewDidLoad() override;

protected:
    // Keeps the base's default bar handling, whereas the input field and button demos pass
    // `Bar::shownWhileOnScreen`.
    UIKitViewController() = default;

private:
    void bindCommands(const UIKitViewModelProtocol::Commands& commands);
};
