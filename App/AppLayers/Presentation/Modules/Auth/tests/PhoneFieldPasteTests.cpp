/*
 * Pastes text into the phone field of three screens and checks what the field shows and what it
 * reports. A table gives each screen an opener and its expected spelling, and every case runs
 * against each entry of that table. A whole number in any listed spelling must end as one and the
 * same number, while other text is treated like typing. The field needs focus before a paste,
 * because the driver sends keyboard input without naming a target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputView.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthScreenTest.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/text/UITextField.h"

namespace {

// The phone fields of the signed-out screens, each on its screen as the flow shows it. Pastes go through the
// keyboard's paste, which is what the desktop window's Ctrl+V does with the clipboard's text.
class PhoneFieldPasteTest : public AuthScreenTest {
protected:
    // The opener takes the fixture as an argument because the table is static and outlives the
    // test object that first asks for it.
    struct Field {
        const char* name;
        std::function<std::shared_ptr<TextInputView>(PhoneFieldPasteTest&)> open;
        // How the field shows +7 901 234-56-78: the masked ones format it, the login field keeps it plain.
        const char* shownNumber;
    };

    PhoneFieldPasteTest() { useAppTexts(); }

    // Replaces the whole navigation stack, so a screen from an earlier case does not stay below
    // the new one. The subscription comes after the screen has settled, and the field is tapped
    // only if the screen did not focus it by itself.
    std::shared_ptr<TextInputView> show(const std::shared_ptr<uikit::UIViewController>& controller,
                                        std::shared_ptr<TextInputView> field) {
        navigation->setViewControllers({uikit::UIViewController::create(), controller}, false);
        driver.runUntilIdle();
        field->output.value.asObservable().subscribe([this](const std::string& value) { reported = value; }).disposed(bag);
        if (!field->tfInput()->isFirstResponder()) driver.tap(field->tfInput());
        return field;
    }

    static const std::vector<Field>& fields() {
        static const std::vector<Field> all{
            {"registration",
             [](PhoneFieldPasteTest& t) {
                 const auto module = RegistrationConfigurator::configure();
                 return t.show(module.controller, module.controller->customView()->inputPhone());
             },
             "+7 (901) 234-56-78"},
            {"password restore",
             [](PhoneFieldPasteTest& t) {
                 const auto module = PhoneInputConfigurator::configure(RestorePasswordContext::auth());
                 return t.show(module.controller, module.controller->customView()->tfPhone());
             },
             "+7 (901) 234-56-78"},
            {"login",
             [](PhoneFieldPasteTest& t) {
                 const auto module = LoginConfigurator::configure();
                 return t.show(module.controller, module.controller->customView()->inputLogin());
             },
             "+79012345678"},
        };
        return all;
    }

    // Empty until a field reports something, which keeps a missing report apart from an empty
    // value. It is reset for each spelling so that an old number cannot pass for a new one.
    std::optional<std::string> reported;
    rx::DisposeBag bag;
};

TEST_F(PhoneFieldPasteTest, APastedWholeNumberBecomesThatNumber) {
    struct Spelling {
        const char* name;
        const char* typedFirst;
        const char* pasted;
    };
    // A leading 8 or 7 gives way to +7, and ten digits get +7 put in front, so 89012345678 and
    // 9012345678 both end as +79012345678. Separators do not matter, including the no-break
    // spaces, en dashes and line end that copied text can carry.
    const Spelling spellings[] = {
        {"international with brackets and dashes", "", "+7 (901) 234-56-78"},
        {"trunk prefix 8 with spaces", "", "8 901 234-56-78"},
        {"trunk prefix 8, digits only", "", "89012345678"},
        {"country code without plus", "", "79012345678"},
        {"international, digits only", "", "+79012345678"},
        {"ten digits", "", "9012345678"},
        {"ten digits in groups", "", "901 234 56 78"},
        {"no-break spaces, en dashes and a line end from a document", "", "+7\u00A0(901)\u00A0234\u201356\u201378\n"},
        {"over digits typed before", "55", "8 (901) 234-56-78"},
    };
    for (const Field& field : fields()) {
        for (const auto& s : spellings) {
            SCOPED_TRACE(std::string(field.name) + ": " + s.name);
            reported.reset();
            const auto input = field.open(*this);
            ASSERT_TRUE(input->tfInput()->isFirstResponder());
            // Empty in all spellings but the last. There the 55 is already in the field, and a
            // whole number must replace it instead of being added behind it.
            driver.type(s.typedFirst);
            driver.paste(s.pasted);
            EXPECT_EQ(input->tfInput()->text(), field.shownNumber);
            // The reported value is plain on each screen, even where the field shows brackets and
            // dashes.
            EXPECT_EQ(reported, "+79012345678");
            // Typing goes on from the end of the number.
            driver.deleteBackward();
            // One deletion removes the final 8, which shows that the cursor stood behind the last
            // digit. In the masked fields it must not be spent on a formatting character.
            EXPECT_EQ(reported, "+7901234567");
        }
    }
}

TEST_F(PhoneFieldPasteTest, APartOfANumberOrOtherTextIsEditedAsTyped) {
    struct Case {
        const char* name;
        const char* pasted;
        // For the masked fields, then for the login field.
        const char* maskedShown;
        const char* loginShown;
    };
    // Five digits are too few for a whole number, so they follow the +7 already in the field: the
    // mask turns 234-56 into +7 (234) 56, and the login field keeps the hyphen. The e-mail address
    // has no digits, so a masked field is left with its bare prefix.
    const Case cases[] = {
        {"a part of a number", "234-56", "+7 (234) 56", "+7234-56"},
        {"an e-mail address", "anna@vedra.ru", "+7 (", "+7anna@vedra.ru"},
    };
    for (const Field& field : fields()) {
        // The login field accepts letters as well, so it has its own expected text.
        const bool login = std::string(field.name) == "login";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(field.name) + ": " + c.name);
            const auto input = field.open(*this);
            driver.paste(c.pasted);
            EXPECT_EQ(input->tfInput()->text(), login ? c.loginShown : c.maskedShown);
        }
    }
}

}  // namespace
