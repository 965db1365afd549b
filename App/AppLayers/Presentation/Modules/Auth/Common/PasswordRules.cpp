/*
 * Holds the password checks as functions of their arguments, without stored state.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Common/PasswordRules.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/RegexMatch.h"

bool passwordFollowsRule(const std::string& password, const std::optional<corvel::GlobalSetting>& settings) {
    // Tested before the settings, so an empty password fails even when no pattern is held. With
    // the pattern ".{8,}", seven characters fail and eight pass.
    if (password.empty()) return false;
    return !settings || matchesRegex(password, settings->passwordComplexity);
}

TextInputView::ValidationState confirmationState(const std::string& password, const std::string& confirmation) {
    using State = TextInputView::ValidationState;
    // Comes before the comparison: two empty fields are equal and would otherwise show as valid.
    if (confirmation.empty()) return State::undefined();
    if (confirmation == password) return State::valid();
    return State::invalid(LocalizationService::localized("auth_registration_passwordsMismatch"));
}
