/*
 * Renders one column of text inputs in different states and compares the window with a stored
 * screenshot. Each input is made with its hint, then driven through the same relays a screen uses;
 * the last one is also tapped and typed into, so the picture covers real editing.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"

namespace {

using State = TextInputView::ValidationState;

class TextInputScreenshotTest : public KitTestCase {
protected:
    std::shared_ptr<TextInputView> add(const std::string& hint) {
        auto field = TextInputView::create();
        // The bindings exist once create returns, so the hint is applied at once.
        field->configuration.hint.accept(hint);
        column->addArrangedSubview(field);
        return field;
    }
    std::shared_ptr<uikit::UIStackView> column = uikit::UIStackView::create();
};

// Empty, filled, with an error, a password with its eye, an icon with a right icon, and focused over the keyboard.
TEST_F(TextInputScreenshotTest, States) {
    window->setFrame({0, 0, screenWidth, 844});
    column->setAxis(uikit::UILayoutAxis::vertical);
    column->setSpacing(16);
    window->addSubview(column);
    column->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
    });
    add("Имя");
    add("Имя и фамилия")->input.value.accept("Иван Петров");
    const auto invalid = add("Электронная почта");
    invalid->input.value.accept("ivan@");
    invalid->input.validationState.accept(State::invalid("Неверный адрес электронной почты"));
    const auto password = add("Пароль");
    // Turning the mode on also sends the first visibility value, so the secret is drawn concealed
    // and the eye is shown.
    password->configuration.passwordMode.accept(true);
    password->input.value.accept("secret");
    const auto contract = add("Договор");
    contract->configuration.icon.accept(R::image::icn_contract().image());
    contract->configuration.rightIcon.accept(R::image::icn_dropDown().image());
    contract->input.value.accept("№ 42-17");
    const auto focused = add("Телефон");
    focused->configuration.maskType.accept(TextInputView::MaskType::phonePlus7());
    // The inputs need their frames before the tap, which has to land on the last one.
    layout();
    driver.tap(focused);
    // Six digits leave the phone mask partly filled, and the field stays focused for the picture.
    driver.type("900123");
    EXPECT_SCREENSHOT(*window, "text-input", 2);
}

}  // namespace
