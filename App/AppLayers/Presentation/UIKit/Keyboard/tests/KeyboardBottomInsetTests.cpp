/*
 * Checks that a form's button stays 20 above the keyboard and returns to its place afterwards,
 * with the real constraints, focus and keyboard avoidance working together. The form is built anew
 * for a screen with and without a bar below it, then taken through rest, keyboard up, a taller
 * keyboard and keyboard down. A layout pass follows each change before frames are read, because
 * the helper changes a constraint and not a frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Keyboard/KeyboardBottomInset.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/UITextField.h"

namespace {

using namespace uikit;

// A form with its button 20 above the bottom of its safe area and its field just above the button, on a screen
// whose lower `below` points another bar takes (a tab bar the keyboard covers as well).
class KeyboardBottomInsetTest : public KitTestCase {
protected:
    void build(CGFloat below) {
        form = UIView::create(CGRect{0, 0, screenWidth, 844 - below});
        window->addSubview(form);
        form->addSubview(field);
        form->addSubview(button);
        button->setTitle("Отправить", UIControl::State::normal);
        // Filled inside the closure, so that the bottom constraint can be handed to the helper
        // once the layout is described.
        Constraint bottom;
        button->makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalToSuperview().inset(20);
            make.height().equalTo(48);
            bottom = make.bottom().equalTo(form->safeAreaLayoutGuide()).inset(20).constraint();
        });
        field->makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalToSuperview().inset(20);
            make.height().equalTo(40);
            make.bottom().equalTo(button->topAnchor()).offset(-16);
        });
        // The 20 must match the inset given to the constraint above: the helper takes it as
        // already applied and returns to it when the keyboard goes.
        aboveKeyboard = std::make_unique<KeyboardBottomInset>(*form, bottom, 20);
        layout();
    }
    // In window coordinates, so it compares directly with the keyboard's top whatever the form's
    // height.
    CGFloat buttonBottom() { return button->convert(button->bounds(), window.get()).maxY(); }

    std::shared_ptr<UIView> form;
    std::shared_ptr<UITextField> field = UITextField::create();
    std::shared_ptr<UIButton> button = UIButton::create();
    // Declared last and so destroyed first: it keeps a plain reference to the form.
    std::unique_ptr<KeyboardBottomInset> aboveKeyboard;
};

TEST_F(KeyboardBottomInsetTest, TheButtonRidesAboveTheKeyboardAndComesBackWithIt) {
    // As the app has it: the field is kept above the keyboard, with its Done bar.
    KeyboardAvoidance::shared().setEnabled(true);
    // With 83 the form ends at 844 - 83 = 761, so the keyboard covers less of it, yet the button
    // must end at the same height above the keys.
    for (const CGFloat below : {0.0, 83.0}) {
        SCOPED_TRACE(below);
        build(below);
        const CGFloat atRest = buttonBottom();
        EXPECT_EQ(atRest, 844 - below - form->safeAreaInsets().bottom - 20);

        driver.focus(field);
        layout();
        const CGFloat keyboardTop = 844 - Keyboard::shared().visibleHeight();
        // The covered part is added to the inset of 20, which leaves exactly 20 between button and
        // keyboard.
        EXPECT_EQ(buttonBottom(), keyboardTop - 20);
        EXPECT_EQ(window->bounds().origin.y, 0) << "the field, above the button, needs no lift";
        EXPECT_LE(field->convert(field->bounds(), window.get()).maxY(), keyboardTop);

        Keyboard::shared().setSystemKeyboardHeight(Keyboard::defaultSystemKeyboardHeight + 40);
        layout();
        EXPECT_EQ(buttonBottom(), keyboardTop - 40 - 20) << "a taller keyboard takes it higher";

        driver.dismissKeyboard();
        Keyboard::shared().setSystemKeyboardHeight(Keyboard::defaultSystemKeyboardHeight);
        layout();
        EXPECT_EQ(buttonBottom(), atRest);
        // The helper goes before the form it refers to, and before the next pass builds another.
        aboveKeyboard.reset();
        form->removeFromSuperview();
    }
    // The keyboard avoidance object is shared, so it is switched off again for the tests that
    // follow.
    KeyboardAvoidance::shared().setEnabled(false);
}

}  // namespace
