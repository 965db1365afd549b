/*
 * Draws the standard button in its looks and states into one window and compares the picture with
 * the stored "buttons" screenshot. The fixture stacks the buttons in a column, and the test adds
 * them through one helper, which hands a button back when its state or width has to be changed.
 * The clock is moved on by hand before the picture is taken.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"

namespace {

using namespace std::chrono_literals;
using ButtonStyle = CommonButton::Style;

class ButtonScreenshotTest : public KitTestCase {
protected:
    std::shared_ptr<CommonButton> add(ButtonStyle style, const std::string& title) {
        auto button = CommonButton::create(style);
        button->setTitle(title, uikit::UIButton::State::normal);
        button->setHeight(48);
        stack->addArrangedSubview(button);
        return button;
    }
    void SetUp() override {
        KitTestCase::SetUp();
        // Seven buttons of 48 with six gaps of 16 take 432 points, and the top offset of 20 brings
        // that to 452, so the column fits into 520.
        window->setFrame({0, 0, screenWidth, 520});
        stack->setAxis(uikit::UILayoutAxis::vertical);
        stack->setSpacing(16);
        stack->setAlignment(uikit::UIStackView::Alignment::leading);
        window->addSubview(stack);
        stack->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().offset(-20);
        });
    }

    std::shared_ptr<uikit::UIStackView> stack = uikit::UIStackView::create();
    rx::DisposeBag bag;
};

// The four looks, a disabled and a loading button, and a title too long for its button.
TEST_F(ButtonScreenshotTest, StylesAndStates) {
    add(ButtonStyle::solidRed, "Применить");
    add(ButtonStyle::borderRed, "Отменить заявку");
    add(ButtonStyle::solidBlue, "Показать на карте");
    add(ButtonStyle::plainGray, "Позже");
    const auto disabled = add(ButtonStyle::solidRed, "Отправить");
    // A behaviour relay hands over its current value on subscription, so binding alone gives the
    // disabled look.
    rx::BehaviorRelay<bool>(false).asObservable().bind(disabled->enabledAlphaBinder()).disposed(bag);
    const auto loading = add(ButtonStyle::solidRed, "Войти");
    loading->makeConstraints([](uikit::ConstraintMaker& make) { make.width().equalTo(350); });
    loading->startLoading();
    const auto narrow = add(ButtonStyle::solidRed, "Оформить заявку на доставку сегодня");
    narrow->makeConstraints([](uikit::ConstraintMaker& make) { make.width().equalTo(160); });
    // Lets the title of the loading button finish fading out, so the picture does not catch it
    // halfway.
    driver.advance(300ms);
    EXPECT_SCREENSHOT(*window, "buttons", 2);
}

}  // namespace
