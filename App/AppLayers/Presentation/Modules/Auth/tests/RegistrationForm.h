#pragma once

#include <algorithm>

#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationView.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/text/UITextField.h"

// Fills the registration form as a new customer would: the phone's ten digits, the first name, "Novyi-2025"
// twice, then ticks the agreement box. The region is chosen apart.
inline void fillRegistrationForm(uikit::TestDriver& driver, const RegistrationView& view) {
    driver.type(view.inputPhone()->tfInput(), "9005550011");
    driver.type(view.inputFirstName()->tfInput(), "Анна");
    driver.type(view.inputPassword()->tfInput(), "Novyi-2025");
    driver.type(view.inputPasswordConfirm()->tfInput(), "Novyi-2025");
    driver.dismissKeyboard();
    driver.tap(view.agreementCheckbox()->btnBackground());
}

// Scrolls the form to its end, where the register button is, as a customer does on a short screen.
inline void scrollToRegister(uikit::TestDriver& driver, const RegistrationView& view) {
    const auto& scroll = *view.svContainer();
    const auto bottom = scroll.contentSize().height + scroll.contentInset().bottom - scroll.bounds().size.height;
    driver.scroll(view.svContainer(), {0, std::max<uikit::CGFloat>(bottom, 0)});
}
