#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "Corvel/Setting/GlobalSetting.h"

// Whether a new password may be used: never when empty; otherwise when the server's complexity pattern, if
// settings are held, finds a match in it as typed.
bool passwordFollowsRule(const std::string& password, const std::optional<corvel::GlobalSetting>& settings);

// The confirmation compared with the password as both stand now: no state while it is empty, valid when equal
// (exactly, blanks and case counting), the localised mismatch text otherwise.
TextInputView::ValidationState confirmationState(const std::string& password, const std::string& confirmation);
