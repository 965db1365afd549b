/*
 * Renders a group of four rows at a fixed window size and compares it with a stored picture.
 * Before that it checks the image name of each row's mark, so a wrong mark fails with a readable
 * list and not only as a difference in pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupItemView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using RadioGroupScreenshotTest = KitTestCase;

// A chosen row, plain rows, a disabled row and a title on two lines.
TEST_F(RadioGroupScreenshotTest, Rows) {
    // The size is fixed because the width decides where the long title wraps, and so the height of
    // the last row.
    window->setFrame({0, 0, screenWidth, 300});
    const auto group = RadioGroupView::create();
    group->setItems({{"По электронной почте", true},
                     {"По телефону", true},
                     {"Курьером (недоступно в вашем регионе)", false},
                     {"Доставка до объекта с разгрузкой манипулятором и подъёмом на этаж", true}});
    // Marks the second row; must follow `setItems`, which builds the rows that it looks up.
    group->setSelect(1);
    window->addSubview(group);
    group->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
    });
    std::vector<std::string> marks;
    // The cast relies on the stack holding nothing but item views; another kind of view would give
    // a null pointer here.
    for (const auto& row : group->itemsStack()->arrangedSubviews())
        marks.push_back(imageName(*std::dynamic_pointer_cast<RadioGroupItemView>(row)->ivIcon()));
    EXPECT_EQ(marks, (std::vector<std::string>{"icn_radio_button_unselect", "icn_radio_button_selected",
                                               "icn_radio_button_unselected_disable", "icn_radio_button_unselect"}));
    EXPECT_SCREENSHOT(*window, "radio-group", 2);
}

}  // namespace
