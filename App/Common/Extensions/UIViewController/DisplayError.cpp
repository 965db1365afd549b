/*
 * Shows errors in the app's common alert. The binding passes each error on to showCommonError,
 * which fills in the whole alert configuration. The bound controller takes no part in showing the
 * alert; its lifetime only decides whether errors still get through.
 */
#include "App/Common/Extensions/UIViewController/DisplayError.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "platform/uikit/controllers/UIViewController.h"

void showCommonError(const rx::Error& error) {
    // Without an OK button there is nothing to choose between, so a tap on the background may
    // close the alert too, and its result can be ignored.
    VedraAlertController::showIgnoringResult({.title = LocalizationService::localized("common_error"),
                                              .subTitle = error.description(),
                                              .titleAlignment = VedraAlertView::TitleAlignment::left,
                                              .buttonOk = std::nullopt,
                                              .buttonCancel = VedraAlertView::CancelButtonType::cancel(),
                                              .contentView = nullptr,
                                              .dismissByTapAtBackground = true,
                                              .dismissOnButtonTap = true,
                                              .contentWidthMode = VedraAlertView::ContentWidthMode::fill});
}

rx::Binder<rx::Error> errorBinding(const std::shared_ptr<uikit::UIViewController>& controller) {
    return rx::Binder<rx::Error>(controller,
                                 [](uikit::UIViewController&, const rx::Error& error) { showCommonError(error); });
}
