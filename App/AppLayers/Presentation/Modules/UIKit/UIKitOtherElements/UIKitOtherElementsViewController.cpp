/*
 * Completes the other elements page when the view loads by giving the transaction card its sample;
 * the view has filled the other four components itself.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsViewController.h"

std::shared_ptr<UIKitOtherElementsViewController> UIKitOtherElementsViewController::create() {
    return std::shared_ptr<UIKitOtherElementsViewController>(new UIKitOtherElementsViewController());
}

UIKitOtherElementsViewController::~UIKitOtherElementsViewController() {
    logRelease("UIKitOtherElementsViewController");
}

TransactionView::Model UIKitOtherElementsViewController::sampleTransaction() {
    // Price and date are finished display text, so no locale or number formatting is applied here.
    return {.price = "21 325 р", .cardPan = "* 5432", .description = "Заявка №213", .date = "20 января 2012 года 12:30"};
}

void UIKitOtherElementsViewController::viewDidLoad() {
    ShowcaseViewController::viewDidLoad();
    hideBackButtonTitle();
    customView()->transactionView()->setModel(sampleTransaction());
    bindError();
}
