/*
 * Declares the controller that joins the list page to its view model; viewDidLoad is where the two
 * private binding steps are run.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsView.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewModelProtocol.h"

// The list elements demo, without a title; the rows show as soon as the view has loaded.
class UIKitListElementsViewController final
    : public ShowcaseViewController<UIKitListElementsView, UIKitListElementsViewModelProtocol> {
public:
    static std::shared_ptr<UIKitListElementsViewController> create();
    ~UIKitListElementsViewController() override;

    void viewDidLoad() override;

protected:
    // With this option the navigation bar is visible on this screen even when it was hidden before
    // the push, unlike in the other elements demo, which passes none.
    UIKitListElementsViewController() : ShowcaseViewController(Bar::shownWhileOnScreen) {}

private:
    void bindViewModel(const UIKitListElementsViewModelProtocol::Bindings& bindings);
    void bindCommands(const rx::PublishRelay<int>& selectedIndex);
};
