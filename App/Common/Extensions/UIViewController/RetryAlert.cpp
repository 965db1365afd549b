/*
 * Shows the common error alert with a retry and a cancel button and returns the stream of its
 * answer. Nothing is retried here: the caller reads the answer and starts the work again itself.
 */
#include "App/Common/Extensions/UIViewController/RetryAlert.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"

rx::Observable<VedraAlertController::ResultAction> showErrorOfferingRetry(const std::string& message) {
    return VedraAlertController::show(
        {.title = LocalizationService::localized("common_error"),
         .subTitle = message,
         .titleAlignment = VedraAlertView::TitleAlignment::left,
         .buttonOk = VedraAlertView::OkButtonType::custom(LocalizationService::localized("launch_retry_title")),
         .buttonCancel = VedraAlertView::CancelButtonType::cancel(),
         .contentView = nullptr,
         .dismissByTapAtBackground = false,
         .dismissOnButtonTap = true,
         .contentWidthMode = VedraAlertView::ContentWidthMode::fill});
}
