/*
 * Shows a screen in a real window of fixed size and lets tests tap it while they move the clock by
 * hand. The constructor changes state shared by the whole process, the localized strings and the
 * main screen's bounds, and the destructor resets it for the next test. A test pushes its
 * controller, lets time pass with settle() or answerAll(), taps through the driver and then reads
 * the views with the helpers below.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterParameterContainerView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterTagView.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

// The screens of this area in a phone-sized window under a navigation stack whose root stands for the screen
// that opened them, with the app's container on a fake network, the app's fonts and the Russian texts the demo
// back end sends.
class FilterScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    // Runs once before the first test of a suite, so the fonts are ready before a fixture lays
    // anything out.
    static void SetUpTestSuite() { startDrawingWithAppFonts(); }
    FilterScreenTestCase() {
        std::map<std::string, std::string> texts;
        for (const auto& [key, text] : loopback::russianTexts()) texts.emplace(key, text);
        LocalizationService::shared()->replaceStrings(texts);
        // Saved before the next line overwrites it. The main screen is shared, so a size left
        // behind would change the layout of later tests.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        previous->setTitle("Штукатурки");
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        // Keeps 47 points free at the top and 34 at the bottom, which leaves 763 of the 844
        // points. Set before the window becomes visible, so that the first layout already respects
        // it.
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~FilterScreenTestCase() override {
        // Clears the strings altogether; it does not bring back those that were there before the
        // fixture.
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // Pushes without animation and settles, so the screen is laid out on return. Answers that take
    // longer than a millisecond are still on their way, which lets a test look at the loading
    // state.
    void push(const std::shared_ptr<uikit::UIViewController>& controller) {
        navigation->pushViewController(controller, false);
        settle();
    }
    // Runs the run loop's turns due by now, with their layout and commits.
    void settle() {
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    // Lets every answer arrive and every animation end.
    void answerAll() {
        driver.advance(std::chrono::seconds(1));
        window->layoutIfNeeded();
    }
    // Null when nothing is presented and also when what is presented is another kind of
    // controller.
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Looks only at the direct subviews, so `root` has to be the view the overlay was added to.
    static bool overlayShown(const uikit::UIView& root) {
        for (const auto& subview : root.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return true;
        return false;
    }

    // An index past the last row throws, and a row that is not a parameter container gives null.
    static std::shared_ptr<FilterParameterContainerView> filterRow(const FilterContainerView& filters, std::size_t index) {
        return std::dynamic_pointer_cast<FilterParameterContainerView>(filters.stvStackView()->arrangedSubviews().at(index));
    }
    // Opens the row of the filter at `index` and taps its check boxes at `boxes`.
    void tapCheckBoxes(const FilterContainerView& filters, std::size_t index, const std::vector<std::size_t>& boxes) {
        const auto row = filterRow(filters, index);
        // Tapped only when the row is closed, so the helper can be called again for a row that is
        // already open.
        if (!row->isExpandedRelay.value()) {
            driver.tap(row->stvTitleContainer());
            settle();
        }
        for (const auto box : boxes) {
            // Looked up anew for each box, because the answer to the tap before may have replaced
            // the row's views.
            const auto list = std::dynamic_pointer_cast<ListCheckBoxView>(filterRow(filters, index)->content());
            // Ends this helper only, not the test that called it.
            ASSERT_TRUE(list);
            driver.tap(list->itemsStack()->arrangedSubviews().at(box));
            answerAll();
        }
    }
    static std::vector<std::shared_ptr<FilterTagView>> chipViews(uikit::UICollectionView& chips) {
        // Pairs each chip with a number that sorts in reading order: top edge times 10000 plus
        // left edge. A chip at y 40, x 100 gets 400100 and one at y 0, x 380 gets 380, so the
        // upper row comes first whatever its x. This holds while x stays below 10000.
        std::vector<std::pair<uikit::CGFloat, std::shared_ptr<FilterTagView>>> found;
        for (const auto& cell : chips.visibleCells())
            for (const auto& subview : cell->contentView()->subviews())
                if (const auto chip = std::dynamic_pointer_cast<FilterTagView>(subview))
                    found.emplace_back(cell->frame().minY() * 10000 + cell->frame().minX(), chip);
        // The visible cells are not taken to be in screen order, so they are sorted by place; the
        // chips themselves are never compared.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::shared_ptr<FilterTagView>> views;
        for (const auto& [place, chip] : found) views.push_back(chip);
        return views;
    }
    static std::vector<std::string> chipTitles(uikit::UICollectionView& chips) {
        std::vector<std::string> titles;
        for (const auto& chip : chipViews(chips)) titles.push_back(chip->title());
        return titles;
    }

    // Taps `save`, swipes the naming pop-up it opens away and, while that one still slides out (the screen under
    // it already takes taps), taps `save` again; answers the pop-up that stays open, once the first has gone.
    template <class Controller>
    std::shared_ptr<FilterNameEditView> saveAgainWhileThePopUpLeaves(const std::shared_ptr<uikit::UIView>& save,
                                                                    const Controller& controller) {
        driver.tap(save);
        // Time for the first pop-up to slide in fully before it is swiped away.
        driver.advance(std::chrono::milliseconds(400));
        settle();
        // Held until the end, so the first pop-up stays alive: its address cannot be reused by the
        // second one, and its superview can still be asked for.
        const auto first = controller.filterNameEditView();
        EXPECT_TRUE(first);
        driver.swipe(navigation->view(), uikit::UISwipeDirection::down);
        // Shorter than the 400 ms given to a whole slide, so the second tap comes while the first
        // pop-up is still leaving.
        driver.advance(std::chrono::milliseconds(100));
        settle();
        driver.tap(save);
        settle();
        // The controller must name the new pop-up by now and keep it when the old one finishes
        // closing.
        const auto second = controller.filterNameEditView();
        EXPECT_TRUE(second && second != first) << "the second tap opens a pop-up of its own";
        driver.advance(std::chrono::milliseconds(400));
        settle();
        // Without a superview the view has left the screen. A first pop-up that never opened
        // passes here, as it was reported above already.
        EXPECT_FALSE(first && first->superview()) << "the first pop-up has gone";
        return second;
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();

private:
    uikit::CGRect savedScreen_;
};
