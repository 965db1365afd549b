/*
 * Puts a list with the four mixes of selected and disabled above a single untitled check box,
 * checks the name of each mark's picture, and then compares the whole window with a screenshot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using CheckBoxScreenshotTest = KitTestCase;

// Selected and not, enabled and disabled, and a lone mark without a title.
TEST_F(CheckBoxScreenshotTest, ListStates) {
    window->setFrame({0, 0, screenWidth, 250});
    const auto list = ListCheckBoxView::create();
    // The two flags are disabled, then selected: the second row is enabled and checked, the third
    // disabled and unchecked.
    list->setItems({{"1", "Новые", false, false},
                    {"2", "В работе", false, true},
                    {"3", "Отменены", true, false},
                    {"4", "Выполнены", true, true}});
    window->addSubview(list);
    list->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
    });
    // It gets no title, so its label stays hidden and only the mark shows.
    const auto agreement = CheckBoxView::create();
    agreement->setSelected(true);
    window->addSubview(agreement);
    agreement->makeConstraints([&](uikit::ConstraintMaker& make) {
        // Tied to the list's bottom edge, so it stays 20 points below however tall the list turns
        // out.
        make.top().equalTo(list->bottomAnchor()).offset(20);
        make.left().equalToSuperview().offset(20);
    });
    std::vector<std::string> marks;
    // The stack hands out plain views; the cast gets back the check boxes that the list put there,
    // from top to bottom.
    for (const auto& row : list->itemsStack()->arrangedSubviews())
        marks.push_back(imageName(*std::dynamic_pointer_cast<CheckBoxView>(row)->imgLogo()));
    // The lone mark goes in last, which makes it the fifth name expected below.
    marks.push_back(imageName(*agreement->imgLogo()));
    EXPECT_EQ(marks, (std::vector<std::string>{"icn_check_box_unselected", "icn_check_box_select",
                                               "icn_check_box_unselected_disable", "icn_check_box_selected_disable",
                                               "icn_check_box_select"}));
    EXPECT_SCREENSHOT(*window, "check-boxes", 2);
}

}  // namespace
