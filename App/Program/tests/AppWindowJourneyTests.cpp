#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Program/AppDevice.h"
#include "App/Root/AppDelegate.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/render/ApplicationMain.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/controllers/UIToolbar.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/testing/ConstraintConflictWatch.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/Server.h"
#include "server/store/DemoData.h"
#include "server/store/Store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "platform/render/DesktopWindow.h"
#include "platform/render/testing/VirtualDisplay.h"

namespace {

const auto* const display =
    ::testing::AddGlobalTestEnvironment(new render::testing::VirtualDisplay("vedra-app-window-tests"));

// One thing a person does once the app shows that it is ready for it.
struct Step {
    std::string awaited;
    std::function<bool()> ready;
    std::function<void()> act;
};

// The app as the program starts it, in its desktop window on the virtual display, against the demo back end on
// loopback; a person's clicks and keys go to the window. The user's folders are a temporary one's.
class AppWindowJourney {
public:
    AppWindowJourney() {
        for (const auto* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            ::setenv(variable, (home_.path() / variable).c_str(), 1);
        setUpAppDevice(server_.host(), server_.certificatePath().string());
    }

    // Runs the program's loop with the steps taken in turn from it, never holding it up: each waits until it is
    // ready (a minute of real time at most, for a loaded machine), then acts. The window closes after the last
    // step, or at the first that never became ready, which is answered ("" when all were taken).
    std::string run(std::vector<Step> steps) {
        static char name[] = "Vedra_Tamrin";
        static char* arguments[] = {name, nullptr};
        std::string stuck;
        std::size_t next = 0;
        QElapsedTimer waiting;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (next < steps.size() && !steps[next].ready()) {
                if (!waiting.hasExpired(60000)) return;
                stuck = steps[next].awaited;
            } else if (next < steps.size()) {
                steps[next++].act();
                waiting.restart();
                return;
            }
            poll.stop();
            for (QWindow* shown : QGuiApplication::topLevelWindows()) shown->close();
        });
        exitCode = render::UIApplicationMain(1, arguments, [&] {
            waiting.start();
            poll.start(20);
            return delegate_ = AppDelegate::create();
        });
        return stuck;
    }

    // The screen on top of the app's root stack once it has settled and nothing covers it; none before.
    template <class Controller>
    std::shared_ptr<Controller> settledTop() const {
        const auto navigation = delegate_ ? std::dynamic_pointer_cast<uikit::UINavigationController>(delegate_->window->rootViewController()) : nullptr;
        const auto top = navigation ? std::dynamic_pointer_cast<Controller>(navigation->topViewController()) : nullptr;
        if (!top || uikit::UIApplication::shared().isIgnoringInteractionEvents() || navigation->presentedViewController())
            return nullptr;
        for (const auto& subview : top->view()->subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return nullptr;
        return top;
    }
    // A click at `at` in `view` (its middle by default), through the desktop window as a person's mouse gives it.
    static void click(const uikit::UIView& view, std::optional<uikit::CGPoint> at = std::nullopt) {
        const auto bounds = view.bounds();
        clickOnScreen(view.convert(at.value_or(uikit::CGPoint{bounds.midX(), bounds.midY()}), nullptr));
    }
    // `point` in the phone screen's points.
    static void clickOnScreen(uikit::CGPoint point) {
        QTest::mouseClick(desktop(), Qt::LeftButton, Qt::NoModifier, desktop()->toWindow(point).toPoint());
    }
    // A press at `from`, moves in a few steps and a release at `to`, in the phone screen's points.
    static void dragOnScreen(uikit::CGPoint from, uikit::CGPoint to) {
        QTest::mousePress(desktop(), Qt::LeftButton, Qt::NoModifier, desktop()->toWindow(from).toPoint());
        constexpr int steps = 4;
        for (int step = 1; step <= steps; ++step) {
            const double part = double(step) / steps;
            const uikit::CGPoint at{from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part};
            QTest::mouseMove(desktop(), desktop()->toWindow(at).toPoint());
        }
        QTest::mouseRelease(desktop(), Qt::LeftButton, Qt::NoModifier, desktop()->toWindow(to).toPoint());
    }
    // Notches of a mouse wheel over `point` (phone screen points), positive away from the person.
    static void wheelOnScreen(uikit::CGPoint point, int notches) {
        const QPointF at = desktop()->toWindow(point);
        QWheelEvent wheel(at, desktop()->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(desktop(), &wheel);
    }
    // ASCII only: the keys of a keyboard, one at a time.
    static void type(const std::string& text) {
        for (const char key : text) QTest::keyClick(desktop(), key);
    }
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(desktop(), key, modifiers);
    }
    static void pressReturn() { pressKey(Qt::Key_Return); }
    // The keyboard's top in the phone screen's points.
    static uikit::CGFloat keyboardTop() {
        return uikit::UIScreen::main().bounds().height() - uikit::Keyboard::shared().visibleHeight();
    }
    // An item of the bar above the on-screen keyboard, where the window shows it.
    static void clickKeyboardBarItem(const uikit::UIToolbar& toolbar, const uikit::UIBarButtonItem& item) {
        if (const auto area = toolbar.tapArea(item)) clickOnScreen({area->midX(), keyboardTop() + area->midY()});
    }
    // The Done button of the bar above the on-screen keyboard.
    static void clickKeyboardDone() {
        const auto toolbar = std::dynamic_pointer_cast<uikit::KeyboardToolbar>(uikit::Keyboard::shared().accessoryView());
        if (toolbar) clickKeyboardBarItem(*toolbar, *toolbar->doneBarButton());
    }
    // The middle of the picker wheel shown in place of the keys, under the bar above them.
    static uikit::CGPoint wheelMiddle() {
        const auto& keyboard = uikit::Keyboard::shared();
        const auto bar = keyboard.accessoryView();
        const auto wheel = keyboard.inputView();
        const uikit::CGFloat top = keyboardTop() + (bar ? bar->frame().height() : 0);
        return {wheel ? wheel->bounds().midX() : 0, top + (wheel ? wheel->bounds().height() / 2 : 0)};
    }
    // Whether all of `view` shows above the on-screen keyboard.
    static bool clearOfTheKeyboard(const uikit::UIView& view) {
        const auto onScreen = view.convert(view.bounds(), nullptr);
        return onScreen.minY() >= 0 && onScreen.maxY() <= keyboardTop();
    }
    // The first row of a region or contract choice, then its apply button.
    template <class Controller>
    Step chooseFirst(std::string awaited) const {
        return {std::move(awaited),
                [this] {
                    const auto screen = settledTop<Controller>();
                    return screen && !screen->customView()->selectionView()->stvContent()->arrangedSubviews().empty();
                },
                [this] {
                    const auto& view = *settledTop<Controller>()->customView();
                    click(*view.selectionView()->stvContent()->arrangedSubviews().front());
                    click(*view.btnApply());
                }};
    }

    int exitCode = -1;

private:
    static render::DesktopWindow* desktop() {
        for (QWindow* shown : QGuiApplication::topLevelWindows())
            if (auto* window = dynamic_cast<render::DesktopWindow*>(shown)) return window;
        return nullptr;
    }

    // Every screen of the way lays out without a conflict.
    uikit::ConstraintConflictWatch conflicts_;
    platform::TemporaryDirectory home_;
    loopback::Server server_{loopback::Server::Options{
        .store = std::make_shared<loopback::Store>(loopback::Store::Options{
            .folder = home_.path() / "server", .seed = 7, .size = loopback::DemoSize::small})}};
    std::shared_ptr<AppDelegate> delegate_;
};

// Only clicks, the wheel and keys, as a person gives them: the login field and its digits, Tab to the password and
// Shift+Tab back, Return (the login's key says "next") to get to the password; the sign-in button in sight above
// the keyboard; the keyboard's Done to put it away; a click on the button. Then the favourites' sort chooser,
// turned by the mouse wheel, the arrow keys, a click on a row and a drag, and confirmed by its Done; then the cart
// through the tab bar.
TEST(AppWindowJourneyTest, FromTheProgramsStartAPersonSignsInChoosesASortOrderAndMovesBetweenTabsWithTheMouse) {
    AppWindowJourney app;
    const auto& keyboard = uikit::Keyboard::shared();
    std::shared_ptr<uikit::UITabBarController> tabBar;
    const auto tab = [&](std::size_t index) {
        return std::dynamic_pointer_cast<uikit::UINavigationController>(tabBar->viewControllers().at(index));
    };
    const auto clickTab = [&](std::size_t index) {
        const auto& bar = *tabBar->tabBar();
        const auto tabs = tabBar->viewControllers().size();
        AppWindowJourney::click(bar, uikit::CGPoint{bar.bounds().width() * (index + 0.5) / tabs, bar.bounds().height() / 2});
    };
    const auto login = [&] { return app.settledTop<LoginViewController>()->customView(); };
    const auto favourites = [&] {
        const auto top = tab(1)->topViewController();
        return std::dynamic_pointer_cast<FavoritesListViewController>(top);
    };
    const auto sortChooser = [&] { return favourites()->customView()->sortTypeView(); };
    // The sort order the chooser's title shows while the wheel is open on it.
    const auto wheelShows = [&](const std::string& title) {
        return keyboard.inputView() == sortChooser()->pvPicker() && sortChooser()->lblTitle()->text() == title;
    };
    const std::string stuck = app.run({
        {"the sign-in screen after the launch screen", [&] { return app.settledTop<LoginViewController>() != nullptr; },
         [&] { AppWindowJourney::click(*login()->inputLogin()->tfInput()); }},
        {"the keyboard for the login",
         [&] { return keyboard.isVisible() && login()->inputLogin()->tfInput()->isFirstResponder(); },
         [&] {
             AppWindowJourney::type("9001234567");
             AppWindowJourney::pressKey(Qt::Key_Tab);
         }},
        {"the password field after Tab", [&] { return login()->inputPassword()->tfInput()->isFirstResponder(); },
         [&] { AppWindowJourney::pressKey(Qt::Key_Tab, Qt::ShiftModifier); }},
        {"the login field again after Shift+Tab", [&] { return login()->inputLogin()->tfInput()->isFirstResponder(); },
         [&] { AppWindowJourney::pressReturn(); }},
        {"the password field after Return",
         [&] { return keyboard.isVisible() && login()->inputPassword()->tfInput()->isFirstResponder(); },
         [&] { AppWindowJourney::type(std::string(loopback::demoPassword)); }},
        {"the sign-in button in sight above the keys, with the password field",
         [&] {
             return AppWindowJourney::clearOfTheKeyboard(*login()->btnLogIn()) &&
                    AppWindowJourney::clearOfTheKeyboard(*login()->inputPassword());
         },
         [] { AppWindowJourney::clickKeyboardDone(); }},
        {"the keyboard put away by its Done", [&] { return !keyboard.isVisible(); },
         [&] { AppWindowJourney::click(*login()->btnLogIn()); }},
        app.chooseFirst<ProfileRegionViewController>("the region choice after signing in"),
        app.chooseFirst<ProfileContractViewController>("the contract choice"),
        {"the catalogue in the main tab bar",
         [&] {
             tabBar = app.settledTop<uikit::UITabBarController>();
             return tabBar && std::dynamic_pointer_cast<CatalogViewController>(tab(0)->topViewController());
         },
         [&] { clickTab(1); }},
        {"the favourites, sorted by title, after a click on their slot of the tab bar",
         [&] {
             return tabBar->selectedIndex() == 1 && favourites() &&
                    favourites()->customView()->cvGoodsItems()->numberOfItems(0) > 0 &&
                    sortChooser()->lblTitle()->text() == "По названию, А–Я";
         },
         [&] { AppWindowJourney::click(*sortChooser()); }},
        {"the sort wheel in place of the keys", [&] { return wheelShows("По названию, А–Я"); },
         [] { AppWindowJourney::wheelOnScreen(AppWindowJourney::wheelMiddle(), -1); }},
        {"the next order after a notch of the mouse wheel", [&] { return wheelShows("По названию, Я–А"); },
         [] { AppWindowJourney::pressKey(Qt::Key_Down); }},
        {"the next order after the down arrow", [&] { return wheelShows("Сначала дешёвые"); },
         [] {
             const auto middle = AppWindowJourney::wheelMiddle();
             AppWindowJourney::clickOnScreen({middle.x, middle.y - uikit::UIPickerView::rowHeight});
         }},
        {"the order above after a click on its row", [&] { return wheelShows("По названию, Я–А"); },
         [] {
             const auto middle = AppWindowJourney::wheelMiddle();
             AppWindowJourney::dragOnScreen(middle, {middle.x, middle.y - 2 * uikit::UIPickerView::rowHeight - 10});
         }},
        {"two orders further after a drag up", [&] { return wheelShows("Сначала дорогие"); },
         [&] {
             const auto& toolbar = *sortChooser()->toolBar();
             AppWindowJourney::clickKeyboardBarItem(toolbar, *toolbar.items().back());
         }},
        // Cancel would have put the title back.
        {"the order kept by Done, the favourites shown in it",
         [&] {
             return !keyboard.isVisible() && sortChooser()->lblTitle()->text() == "Сначала дорогие" &&
                    favourites()->customView()->cvGoodsItems()->numberOfItems(0) > 0;
         },
         [&] { clickTab(4); }},
        {"the cart after a click on its slot of the tab bar",
         [&] { return tabBar->selectedIndex() == 4 && std::dynamic_pointer_cast<CartViewController>(tab(4)->topViewController()); },
         [] {}},
    });
    EXPECT_EQ(stuck, "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0) << "closing the window ends the program";
}

}  // namespace
