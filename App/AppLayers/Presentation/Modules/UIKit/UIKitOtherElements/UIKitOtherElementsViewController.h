/*
 * Declares a controller whose work happens in viewDidLoad: it sets one sample model and makes the
 * shared error binding.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsView.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsViewModelProtocol.h"

// The other elements demo, without a title; the bar stays as it was.
class UIKitOtherElementsViewController final
    : public ShowcaseViewController<UIKitOtherElementsView, UIKitOtherElementsViewModelProtocol> {
public:
    static std::shared_ptr<UIKitOtherElementsViewController> create();
    ~UIKitOtherElementsViewController() override;

    void viewDidLoad() override;

    // Static, so the sample can be read without building a controller.
    static TransactionView::Model sampleTransaction();

protected:
    // No bar option is passed, so a bar hidden before the push stays hidden.
    UIKitOtherElementsViewController() = default;
};
