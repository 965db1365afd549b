#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Program/AppDevice.h"
#include "App/Root/AppDelegate.h"
#include "Halden/Route.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/core/VirtualTime.h"
#include "platform/render/ApplicationMain.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/controllers/UIToolbar.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/testing/ConstraintConflictWatch.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/Server.h"
#include "server/store/Database.h"
#include "server/store/DemoData.h"
#include "server/store/Store.h"

#include <QElapsedTimer>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "platform/render/DesktopWindow.h"
#include "platform/render/testing/DesktopWindowPaint.h"
#include "platform/render/testing/VirtualDisplay.h"

namespace {

using namespace std::chrono_literals;

const auto* const display =
    ::testing::AddGlobalTestEnvironment(new render::testing::VirtualDisplay("vedra-app-window-tests"));

// One thing a person does once the app shows that it is ready for it.
struct Step {
    std::string awaited;
    std::function<bool()> ready;
    std::function<void()> act;
};

enum class BackEnd { answering, unreachable };

// How long the window may take to paint what a step changed and come to rest before its comparison with a paint of
// the whole window is given up, which fails the test.
constexpr qint64 restWithinMilliseconds = 2000;

// The main loop's clock for a journey that holds it: it follows real time, moved on by Qt's loop, until held; held,
// it moves on no further than its reach past the moment of the hold, so that what is due later waits.
class HoldableClock {
public:
    HoldableClock() : time_(platform::WallTime(std::chrono::system_clock::now().time_since_epoch())) { real_.start(); }

    // Runs what falls due on the way to the real time passed, within the hold.
    void followRealTime() {
        platform::Duration target{real_.nsecsElapsed()};
        if (heldAt_) target = std::min(target, *heldAt_ + reach_);
        if (target > moved_) {
            time_.advance(target - moved_);
            moved_ = target;
        }
    }
    void hold(platform::Duration reach) {
        heldAt_ = moved_;
        reach_ = reach;
    }
    // How far it moved since the hold.
    platform::Duration sinceHold() const { return heldAt_ ? moved_ - *heldAt_ : platform::Duration{}; }

private:
    platform::VirtualTime time_;
    QElapsedTimer real_;
    platform::Duration moved_{};
    std::optional<platform::Duration> heldAt_;
    platform::Duration reach_{};
};

// The app as the program starts it, in its desktop window on the virtual display, against the demo back end on
// loopback (or with nothing listening where the app looks for it); a person's clicks and keys go to the window.
// The user's folders are a temporary one's.
class AppWindowJourney {
public:
    explicit AppWindowJourney(BackEnd backEnd = BackEnd::answering) {
        for (const auto* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            ::setenv(variable, (home_.path() / variable).c_str(), 1);
        if (backEnd == BackEnd::unreachable) server_.stop();
        setUpAppDevice(server_.host(), server_.certificatePath().string());
    }

    // Runs the program's loop with the steps taken in turn from it, never holding it up: each waits until it is
    // ready (a minute of real time at most, for a loaded machine), then acts. The window closes after the last
    // step, or at the first that never became ready, which is answered ("" when all were taken); `beforeClose`
    // runs right before it closes.
    std::string run(std::vector<Step> steps) {
        static char name[] = "Vedra_Tamrin";
        static char* arguments[] = {name, nullptr};
        std::string stuck;
        std::size_t next = 0;
        QElapsedTimer waiting;
        QTimer poll;
        QElapsedTimer unpainted;
        QTimer ticks;
        if (clock_) QObject::connect(&ticks, &QTimer::timeout, [this] { clock_->followRealTime(); });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (next < steps.size() && !steps[next].ready()) {
                if (!waiting.hasExpired(60000)) return;
                stuck = steps[next].awaited;
            } else {
                // What the last step changed is compared once the window has painted it, before the next acts.
                if (!unpainted.isValid()) unpainted.start();
                const std::string after = next == 0 ? "the launch" : steps[next - 1].awaited;
                if (!comparedWithWholePaint(after, unpainted.hasExpired(restWithinMilliseconds))) return;
                unpainted.invalidate();
                if (next < steps.size()) {
                    steps[next++].act();
                    waiting.restart();
                    return;
                }
            }
            poll.stop();
            if (beforeClose) beforeClose();
            for (QWindow* shown : QGuiApplication::topLevelWindows()) shown->close();
        });
        exitCode = render::UIApplicationMain(1, arguments, [&] {
            waiting.start();
            poll.start(20);
            if (clock_) ticks.start(1);
            auto delegate = AppDelegate::create();
            delegate_ = delegate;
            return delegate;
        });
        return stuck;
    }

    // Only clicks and keys, as a person gives them, from the launch to the main tab bar: the login field and its
    // digits, Tab to the password and Shift+Tab back, Return (the login's key says "next") to get to the password; the sign-in button in sight above the
    // keyboard; the keyboard's Done to put it away; a click on the button; then the first region and contract.
    std::vector<Step> signIn() const {
        const auto& keyboard = uikit::Keyboard::shared();
        const auto login = [this] { return settledTop<LoginViewController>()->customView(); };
        return {
            {"the sign-in screen after the launch screen", [this] { return settledTop<LoginViewController>() != nullptr; },
             [login] { click(*login()->inputLogin()->tfInput()); }},
            {"the keyboard for the login",
             [&keyboard, login] { return keyboard.isVisible() && login()->inputLogin()->tfInput()->isFirstResponder(); },
             [] {
                 type("9001234567");
                 pressKey(Qt::Key_Tab);
             }},
            {"the password field after Tab", [login] { return login()->inputPassword()->tfInput()->isFirstResponder(); },
             [] { pressKey(Qt::Key_Tab, Qt::ShiftModifier); }},
            {"the login field again after Shift+Tab", [login] { return login()->inputLogin()->tfInput()->isFirstResponder(); },
             [] { pressReturn(); }},
            {"the password field after Return",
             [&keyboard, login] { return keyboard.isVisible() && login()->inputPassword()->tfInput()->isFirstResponder(); },
             [] { type(std::string(loopback::demoPassword)); }},
            {"the sign-in button in sight above the keys, with the password field",
             [login] { return clearOfTheKeyboard(*login()->btnLogIn()) && clearOfTheKeyboard(*login()->inputPassword()); },
             [] { clickKeyboardDone(); }},
            {"the keyboard put away by its Done", [&keyboard] { return !keyboard.isVisible(); },
             [login] { click(*login()->btnLogIn()); }},
            chooseFirst<ProfileRegionViewController>("the region choice after signing in"),
            chooseFirst<ProfileContractViewController>("the contract choice"),
        };
    }

    // The screen on top of the app's root stack once it has settled and nothing covers it; none before.
    template <class Controller>
    std::shared_ptr<Controller> settledTop() const {
        const auto navigation = rootNavigation();
        const auto top = navigation ? std::dynamic_pointer_cast<Controller>(navigation->topViewController()) : nullptr;
        if (!top || navigation->presentedViewController() || !settled(*top)) return nullptr;
        return top;
    }
    // The screen on top of the tab at `index` once that tab is shown and the screen has settled; none before.
    template <class Controller>
    std::shared_ptr<Controller> settledTabTop(std::size_t index) const {
        const auto tabBar = settledTop<uikit::UITabBarController>();
        if (!tabBar || tabBar->selectedIndex() != index) return nullptr;
        const auto tab = std::dynamic_pointer_cast<uikit::UINavigationController>(tabBar->viewControllers().at(index));
        const auto top = tab ? std::dynamic_pointer_cast<Controller>(tab->topViewController()) : nullptr;
        return top && top->isViewLoaded() && settled(*top) ? top : nullptr;
    }
    // What the app's root stack presents over everything; none before launch or once the app has gone.
    std::shared_ptr<uikit::UIViewController> presentedOverAll() const {
        const auto navigation = rootNavigation();
        return navigation ? navigation->presentedViewController() : nullptr;
    }
    // The screen on top of the stack presented over everything (the side menu's), once no transition runs.
    template <class Controller>
    std::shared_ptr<Controller> settledPresentedTop() const {
        const auto stack = std::dynamic_pointer_cast<uikit::UINavigationController>(presentedOverAll());
        if (!stack || uikit::UIApplication::shared().isIgnoringInteractionEvents()) return nullptr;
        return std::dynamic_pointer_cast<Controller>(stack->topViewController());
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
    // A click on the slot of the tab at `index` in the tab bar of five.
    static void clickTab(const uikit::UITabBarController& tabBar, std::size_t index) {
        const auto& bar = *tabBar.tabBar();
        click(bar, uikit::CGPoint{bar.bounds().width() * (double(index) + 0.5) / 5, bar.bounds().height() / 2});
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

    // From the catalogue on top of its tab: a click on its search bar, "0" typed, then the find button over the
    // keyboard. The search screen is remembered.
    std::vector<Step> searchTheCatalogue(std::string awaitedCatalogue) {
        const auto& keyboard = uikit::Keyboard::shared();
        const auto catalogue = [this] { return settledTabTop<CatalogViewController>(0); };
        const auto search = [this] { return settledTabTop<SearchViewController>(0); };
        const auto searchView = [search] { return search()->customView()->contentView(); };
        return {
            {std::move(awaitedCatalogue), [catalogue] { return catalogue() != nullptr; },
             [catalogue] { click(*catalogue()->customView()->tvSearch()); }},
            {"the search screen", [search] { return search() != nullptr; },
             [this, search, searchView] {
                 remember("the search screen", search());
                 click(*searchView()->rivSearch()->tfInput());
             }},
            {"the keyboard for the search",
             [&keyboard, searchView] {
                 return keyboard.isVisible() && searchView()->rivSearch()->tfInput()->isFirstResponder();
             },
             [] { type("0"); }},
            {"the find button over the keyboard",
             [&keyboard, searchView] {
                 // Its lower edge goes a little under the keyboard's bar; its middle takes the click.
                 const auto& button = *searchView()->btnSearch();
                 const auto middle =
                     button.convert(uikit::CGPoint{button.bounds().midX(), button.bounds().midY()}, nullptr);
                 return !button.isHidden() &&
                        middle.y < uikit::UIScreen::main().bounds().height() - keyboard.visibleHeight();
             },
             [searchView] { click(*searchView()->btnSearch()); }},
        };
    }
    // The list of products found, once it has settled; none before.
    std::shared_ptr<ProductsListViewController> productsFound() const {
        return settledTabTop<ProductsListViewController>(0);
    }
    // The tile of the first product found; none before.
    std::shared_ptr<ProductsItemView> firstFound() const {
        const auto list = productsFound();
        const auto cell = list ? list->customView()->cvGoodsItems()->cellForItem({0, 0}) : nullptr;
        return cell ? std::dynamic_pointer_cast<ProductsItemView>(cell->contentView()->subviews().front()) : nullptr;
    }

    // The server holds the next request of `operation` back for `delay` before it handles it.
    void holdBackNext(halden::Operation operation, std::chrono::milliseconds delay) {
        server_.addFault(operation, loopback::Fault::delayed(delay));
    }
    // The quantity of the product in the demo customer's cart on the server; none without the line.
    std::optional<std::string> serverCartQuantity(const std::string& productId) const {
        loopback::Database db(server_.store()->databasePath());
        loopback::Statement line(db, "SELECT quantity FROM cart_items WHERE account_id = ? AND product_id = ?");
        line.bind(1, std::string(loopback::demoAccountId)).bind(2, productId);
        if (!line.step()) return std::nullopt;
        const auto quantity = corvel::Decimal::parse(line.text(0));
        return quantity ? quantity->toString() : line.text(0);
    }

    // Compares what the desktop window shows with a paint of the whole app window once the window has painted
    // every change and no animation runs; answers false while that is not so. Once `givenUp`, a screen that has
    // not come to rest after `after` fails the test, as its comparison cannot be made.
    static bool comparedWithWholePaint(const std::string& after, bool givenUp) {
        auto* shown = desktop();
        const auto compared = shown && shown->isExposed() ? render::testing::showsWholePaint(*shown) : std::nullopt;
        if (!compared) {
            if (givenUp)
                ADD_FAILURE() << "the window did not come to rest within " << restWithinMilliseconds << " ms after "
                              << after << ": what it shows was not compared with a paint of the whole window";
            return givenUp;
        }
        EXPECT_TRUE(*compared);
        return true;
    }

    // From now on the app's main loop runs on a clock that follows real time until held (see holdClock). Before
    // `run` only.
    void runOnAHoldableClock() { clock_ = std::make_unique<HoldableClock>(); }
    // Holds the main loop's clock from now on: it moves on no further than `reach`.
    void holdClock(platform::Duration reach) { clock_->hold(reach); }
    platform::Duration clockSinceHold() const { return clock_->sinceHold(); }
    // How many requests of `operation` reached the server.
    std::size_t serverReceived(halden::Operation operation) const { return server_.received(operation).size(); }

    // Keeps sight of a screen the journey met without keeping it.
    void remember(const std::string& name, const std::shared_ptr<uikit::UIViewController>& screen) {
        met_.emplace_back(name, screen);
    }
    // The screens met on the way that still live, by name.
    std::vector<std::string> survivors() const {
        std::vector<std::string> living;
        for (const auto& [name, screen] : met_)
            if (!screen.expired()) living.push_back(name);
        return living;
    }

    int exitCode = -1;
    std::function<void()> beforeClose;

private:
    static render::DesktopWindow* desktop() {
        for (QWindow* shown : QGuiApplication::topLevelWindows())
            if (auto* window = dynamic_cast<render::DesktopWindow*>(shown)) return window;
        return nullptr;
    }
    // Nothing in the way of a person's clicks: no transition running, no activity overlay on the screen.
    static bool settled(uikit::UIViewController& screen) {
        if (uikit::UIApplication::shared().isIgnoringInteractionEvents()) return false;
        const auto& subviews = screen.view()->subviews();
        return std::none_of(subviews.begin(), subviews.end(),
                            [](const auto& subview) { return std::dynamic_pointer_cast<CustomActivityView>(subview) != nullptr; });
    }
    std::shared_ptr<uikit::UINavigationController> rootNavigation() const {
        const auto delegate = delegate_.lock();
        return delegate && delegate->window
                   ? std::dynamic_pointer_cast<uikit::UINavigationController>(delegate->window->rootViewController())
                   : nullptr;
    }

    // Every screen of the way lays out without a conflict.
    uikit::ConstraintConflictWatch conflicts_;
    platform::TemporaryDirectory home_;
    // The certificate stays in the user's folder, for the app to trust, also once the server has stopped.
    loopback::Server server_{loopback::Server::Options{
        .certificatePath = home_.path() / "server.pem",
        .store = std::make_shared<loopback::Store>(loopback::Store::Options{
            .folder = home_.path() / "server", .seed = 7, .size = loopback::DemoSize::small})}};
    // Seen, not kept: the app lets go of its delegate when its loop ends.
    std::weak_ptr<AppDelegate> delegate_;
    std::unique_ptr<HoldableClock> clock_;
    std::vector<std::pair<std::string, std::weak_ptr<uikit::UIViewController>>> met_;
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
    const auto favourites = [&] {
        const auto top = tab(1)->topViewController();
        return std::dynamic_pointer_cast<FavoritesListViewController>(top);
    };
    const auto sortChooser = [&] { return favourites()->customView()->sortTypeView(); };
    // The sort order the chooser's title shows while the wheel is open on it.
    const auto wheelShows = [&](const std::string& title) {
        return keyboard.inputView() == sortChooser()->pvPicker() && sortChooser()->lblTitle()->text() == title;
    };
    std::vector<Step> steps = app.signIn();
    const std::vector<Step> favouritesAndCart{
        {"the catalogue in the main tab bar",
         [&] {
             tabBar = app.settledTop<uikit::UITabBarController>();
             return tabBar && std::dynamic_pointer_cast<CatalogViewController>(tab(0)->topViewController());
         },
         [&] { AppWindowJourney::clickTab(*tabBar, 1); }},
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
         [&] { AppWindowJourney::clickTab(*tabBar, 4); }},
        {"the cart after a click on its slot of the tab bar",
         [&] { return tabBar->selectedIndex() == 4 && std::dynamic_pointer_cast<CartViewController>(tab(4)->topViewController()); },
         [] {}},
    };
    steps.insert(steps.end(), favouritesAndCart.begin(), favouritesAndCart.end());
    const std::string stuck = app.run(std::move(steps));
    EXPECT_EQ(stuck, "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0) << "closing the window ends the program";
}

// The demo customer's number pasted with Ctrl+V into the login field, which shows "+7" once clicked, in the usual
// spelling with a trunk 8: the field holds that number, and the sign-in goes through with it.
TEST(AppWindowJourneyTest, APhoneNumberPastedIntoTheLoginFieldSignsIn) {
    AppWindowJourney app;
    std::vector<Step> steps = app.signIn();
    const auto login = [&] { return app.settledTop<LoginViewController>()->customView()->inputLogin()->tfInput(); };
    steps.at(1).act = [] {
        QGuiApplication::clipboard()->setText(QStringLiteral("8 (900) 123-45-67"));
        AppWindowJourney::pressKey(Qt::Key_V, Qt::ControlModifier);
    };
    steps.insert(steps.begin() + 2, Step{"the pasted number in the login field",
                                         [&] { return login()->text() == "+79001234567"; },
                                         [] { AppWindowJourney::pressKey(Qt::Key_Tab); }});
    steps.push_back({"the catalogue in the main tab bar", [&] { return app.settledTabTop<CatalogViewController>(0) != nullptr; },
                     [] {}});
    EXPECT_EQ(app.run(std::move(steps)), "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0);
}

// Escape takes the way out of what lies on top, one layer at a time: the side menu closes as its close button closes
// it, and the sort chooser's wheel goes as its Cancel sends it, the order it showed before coming back.
TEST(AppWindowJourneyTest, EscapeClosesTheSideMenuAndCancelsTheSortChooser) {
    AppWindowJourney app;
    const auto& keyboard = uikit::Keyboard::shared();
    const auto catalogue = [&] { return app.settledTabTop<CatalogViewController>(0); };
    const auto sideMenu = [&] { return app.settledPresentedTop<SideMenuViewController>(); };
    const auto favourites = [&] { return app.settledTabTop<FavoritesListViewController>(1); };
    const auto sortChooser = [&] { return favourites()->customView()->sortTypeView(); };
    const auto wheelShows = [&](const std::string& title) {
        return favourites() && keyboard.inputView() == sortChooser()->pvPicker() && sortChooser()->lblTitle()->text() == title;
    };
    std::vector<Step> steps = app.signIn();
    const std::vector<Step> escapes{
        {"the catalogue in the main tab bar", [&] { return catalogue() != nullptr; },
         [&] { AppWindowJourney::click(*catalogue()->customView()->btnMenu()); }},
        {"the side menu over the catalogue", [&] { return sideMenu() != nullptr; },
         [] { AppWindowJourney::pressKey(Qt::Key_Escape); }},
        {"the catalogue again, the menu closed by Escape",
         [&] { return !app.presentedOverAll() && catalogue() != nullptr; },
         [&] { AppWindowJourney::clickTab(*app.settledTop<uikit::UITabBarController>(), 1); }},
        {"the favourites, sorted by title",
         [&] {
             return favourites() && favourites()->customView()->cvGoodsItems()->numberOfItems(0) > 0 &&
                    sortChooser()->lblTitle()->text() == "По названию, А–Я";
         },
         [&] { AppWindowJourney::click(*sortChooser()); }},
        {"the sort wheel in place of the keys", [&] { return wheelShows("По названию, А–Я"); },
         [] { AppWindowJourney::pressKey(Qt::Key_Down); }},
        {"the next order on the wheel", [&] { return wheelShows("По названию, Я–А"); },
         [] { AppWindowJourney::pressKey(Qt::Key_Escape); }},
        {"the wheel gone by Escape and the order shown before back",
         [&] { return !keyboard.isVisible() && sortChooser()->lblTitle()->text() == "По названию, А–Я"; }, [] {}},
    };
    steps.insert(steps.end(), escapes.begin(), escapes.end());
    EXPECT_EQ(app.run(std::move(steps)), "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0);
}

// The contacts' city is chosen on a wheel in place of the keys: the keys a person types, pastes and Backspace
// leave its text alone, the arrow keys still turn the wheel, and the text is the city the wheel stopped on.
TEST(AppWindowJourneyTest, TheKeysOfAFieldChosenOnAWheelTypeNothingIntoIt) {
    AppWindowJourney app;
    const auto& keyboard = uikit::Keyboard::shared();
    const auto catalogue = [&] { return app.settledTabTop<CatalogViewController>(0); };
    const auto sideMenu = [&] { return app.settledPresentedTop<SideMenuViewController>(); };
    const auto city = [&]() -> std::shared_ptr<PickerInputView> {
        const auto contacts = app.settledPresentedTop<ContactsViewController>();
        if (!contacts) return nullptr;
        const auto picker = contacts->customView()->piCity();
        return picker->pickerView()->numberOfRows() > 1 ? picker : nullptr;
    };
    const auto field = [&] { return city()->tfInput()->tfInput(); };
    const std::function<bool()> wheelShows = [&] { return city() && keyboard.inputView() == city()->pickerView(); };
    int before = -1;
    std::string chosen;

    std::vector<Step> steps = app.signIn();
    const std::vector<Step> contacts{
        {"the catalogue in the main tab bar", [&] { return catalogue() != nullptr; },
         [&] { AppWindowJourney::click(*catalogue()->customView()->btnMenu()); }},
        {"the side menu over the catalogue", [&] { return sideMenu() && sideMenu()->customView()->tvMenu()->cellForRow({0, 0}); },
         [&] { AppWindowJourney::click(*sideMenu()->customView()->tvMenu()->cellForRow({0, 0})); }},
        {"the contacts with their cities", [&] { return city() != nullptr; }, [&] { AppWindowJourney::click(*field()); }},
        {"the city wheel in place of the keys", wheelShows,
         [&] {
             const auto& wheel = *city()->pickerView();
             before = wheel.selectedRow();
             AppWindowJourney::pressKey(std::size_t(before + 1) < wheel.numberOfRows() ? Qt::Key_Down : Qt::Key_Up);
         }},
        {"another city after an arrow key", [&] { return wheelShows() && city()->pickerView()->selectedRow() != before; },
         [&] {
             chosen = field()->text();
             AppWindowJourney::type("abc");
             AppWindowJourney::pressKey(Qt::Key_Backspace);
             QGuiApplication::clipboard()->setText(QStringLiteral("def"));
             AppWindowJourney::pressKey(Qt::Key_V, Qt::ControlModifier);
         }},
        {"the keys typed, pasted and deleted nothing", wheelShows,
         [&] {
             EXPECT_EQ(field()->text(), chosen);
             AppWindowJourney::clickKeyboardDone();
         }},
        {"the wheel put away by its Done", [&] { return city() && !keyboard.isVisible(); },
         [&] {
             const auto& wheel = *city()->pickerView();
             EXPECT_EQ(field()->text(), wheel.titles().at(std::size_t(wheel.selectedRow())));
             EXPECT_EQ(field()->text(), chosen);
         }},
    };
    steps.insert(steps.end(), contacts.begin(), contacts.end());
    EXPECT_EQ(app.run(std::move(steps)), "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_FALSE(chosen.empty());
}

// Closing the window ends the app whatever is open: every screen met goes with it, while the keyboard, the
// application and the rest of the platform are still there for them. The program's own end follows when this
// test program ends, under the sanitizers and the leak checker.
TEST(AppWindowJourneyTest, ClosingTheWindowOverEveryKindOfScreenEndsTheApp) {
    AppWindowJourney app;
    const auto& keyboard = uikit::Keyboard::shared();
    const auto catalogue = [&] { return app.settledTabTop<CatalogViewController>(0); };
    const auto sideMenu = [&] { return app.settledPresentedTop<SideMenuViewController>(); };
    const auto firstFound = [&] { return app.firstFound(); };
    // The card's button that opens the quantity pop-up: add to cart, or the counter once the product is in it.
    const auto quantityButton = [&]() -> std::shared_ptr<uikit::UIButton> {
        const auto card = app.settledTabTop<ProductViewController>(0);
        if (!card) return nullptr;
        const auto& view = *card->customView();
        if (!view.addToCartRow()->isHidden()) return view.btnAddToCart();
        return view.counterRow()->isHidden() ? nullptr : view.countStepper()->btnAction();
    };

    std::vector<Step> steps = app.signIn();
    steps.push_back({"the catalogue in the main tab bar", [&] { return catalogue() != nullptr; },
                     [&] { AppWindowJourney::clickTab(*app.settledTop<uikit::UITabBarController>(), 1); }});
    for (std::size_t index = 1; index < 5; ++index)
        steps.push_back({"tab " + std::to_string(index) + " after a click on its slot",
                         [&app, index] { return app.settledTabTop<uikit::UIViewController>(index) != nullptr; },
                         [&app, index] {
                             app.remember("tab " + std::to_string(index), app.settledTabTop<uikit::UIViewController>(index));
                             AppWindowJourney::clickTab(*app.settledTop<uikit::UITabBarController>(), (index + 1) % 5);
                         }});
    steps.push_back({"the catalogue again", [&] { return catalogue() != nullptr; },
                     [&] {
                         app.remember("the catalogue", catalogue());
                         AppWindowJourney::click(*catalogue()->customView()->btnMenu());
                     }});
    steps.push_back({"the side menu over the catalogue", [&] { return sideMenu() != nullptr; },
                     [&] {
                         app.remember("the side menu", sideMenu());
                         AppWindowJourney::click(*sideMenu()->customView()->btnClose());
                     }});
    const auto search = app.searchTheCatalogue("the catalogue once the side menu has gone");
    steps.insert(steps.end(), search.begin(), search.end());
    // Put in the cart from its tile first: the card offers the quantity pop-up for any product in the cart, while
    // its add-to-cart button is off for a product not sold in some region.
    steps.push_back({"the products found", [&] { return firstFound() != nullptr; },
                     [&] {
                         app.remember("the products found", app.productsFound());
                         if (firstFound()->counter()->isHidden()) AppWindowJourney::click(*firstFound()->btnCart());
                     }});
    steps.push_back({"the first product found in the cart", [&] { return firstFound() && !firstFound()->counter()->isHidden(); },
                     [&] {
                         // On the picture: the tile's buttons are below it.
                         const auto tile = firstFound();
                         AppWindowJourney::click(*tile, uikit::CGPoint{tile->bounds().midX(), tile->bounds().height() / 4});
                     }});
    steps.push_back({"the product card with its quantity button", [&] { return quantityButton() != nullptr; },
                     [&] {
                         const auto card = app.settledTabTop<ProductViewController>(0);
                         app.remember("the product card", card);
                         // Scrolled here rather than with the wheel, which is not what this journey tries: the button
                         // to the middle of the screen.
                         auto& scroll = *card->customView()->scrollView();
                         const auto button = quantityButton();
                         const auto inContent = button->convert(button->bounds(), &scroll);
                         const double lowest = std::max(0.0, scroll.contentSize().height - scroll.bounds().height());
                         scroll.setContentOffset({0, std::clamp(inContent.midY() - scroll.bounds().height() / 2, 0.0, lowest)});
                     }});
    steps.push_back({"the quantity button in sight", [&] { return AppWindowJourney::clearOfTheKeyboard(*quantityButton()); },
                     [&] { AppWindowJourney::click(*quantityButton()); }});
    steps.push_back({"the quantity pop-up with the keyboard",
                     [&] {
                         const auto card = app.settledTabTop<ProductViewController>(0);
                         return card && card->isCountInputShown() && keyboard.isVisible();
                     },
                     [] {}});

    EXPECT_EQ(app.run(std::move(steps)), "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(app.survivors(), std::vector<std::string>{}) << "screens that outlived the app";
    EXPECT_EQ(uikit::UIApplication::shared().delegate(), nullptr);
    EXPECT_FALSE(keyboard.isVisible()) << "the keyboard let go of the pop-up's field";
}

// A drag to the right over the side menu's entries closes the menu as over the rest of it: the list's own
// scrolling up and down does not keep the drag, and no entry takes it for a tap.
TEST(AppWindowJourneyTest, ADragToTheRightOverTheSideMenusEntriesClosesIt) {
    AppWindowJourney app;
    const auto catalogue = [&] { return app.settledTabTop<CatalogViewController>(0); };
    const auto sideMenu = [&] { return app.settledPresentedTop<SideMenuViewController>(); };
    const auto secondEntry = [&]() -> std::shared_ptr<uikit::UITableViewCell> {
        const auto menu = sideMenu();
        return menu ? menu->customView()->tvMenu()->cellForRow({0, 1}) : nullptr;
    };

    std::vector<Step> steps = app.signIn();
    steps.push_back({"the catalogue in the main tab bar", [&] { return catalogue() != nullptr; },
                     [&] { AppWindowJourney::click(*catalogue()->customView()->btnMenu()); }});
    steps.push_back({"the side menu with its entries", [&] { return secondEntry() != nullptr; },
                     [&] {
                         const auto& row = *secondEntry();
                         const auto from = row.convert(uikit::CGPoint{60, row.bounds().midY()}, nullptr);
                         AppWindowJourney::dragOnScreen(from, {from.x + 160, from.y});
                     }});
    steps.push_back({"the catalogue once the menu has slid out",
                     [&] { return app.presentedOverAll() == nullptr && catalogue() != nullptr; }, [] {}});

    EXPECT_EQ(app.run(std::move(steps)), "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0);
}

// A step on a tile's counter right before the window closes, while the step still settles (the main loop's clock
// held short of the settling's end): it is sent as the app goes, and the program waits for the server's answer
// before it ends, although the server takes its time.
TEST(AppWindowJourneyTest, ClosingTheWindowRightAfterACounterStepSendsTheStepBeforeTheProgramEnds) {
    AppWindowJourney app;
    app.runOnAHoldableClock();
    std::string productId;
    corvel::Decimal stepped;
    std::size_t changesBeforeTheStep = 0;
    std::vector<Step> steps = app.signIn();
    const auto search = app.searchTheCatalogue("the catalogue in the main tab bar");
    steps.insert(steps.end(), search.begin(), search.end());
    steps.push_back({"the products found", [&] { return app.firstFound() != nullptr; },
                     [&] {
                         if (app.firstFound()->counter()->isHidden())
                             AppWindowJourney::click(*app.firstFound()->btnCart());
                     }});
    // The window closes once this step has been painted; the clock stops short of the counter's settling time.
    steps.push_back(
        {"the first product found with its counter", [&] { return !app.firstFound()->counter()->isHidden(); },
         [&] {
             const auto list = std::dynamic_pointer_cast<ProductsListViewModel>(app.productsFound()->viewModel());
             productId = list->tiles()->products().front().id;
             const auto& counter = *app.firstFound()->counter();
             app.holdBackNext(halden::Operation::addCartItem, 500ms);
             changesBeforeTheStep = app.serverReceived(halden::Operation::addCartItem);
             app.holdClock(ProductTiles::quantityDebounce - 1ms);
             AppWindowJourney::click(*counter.btnIncrement());
             stepped = counter.count();
         }});
    bool closedWhileSettling = false;
    app.beforeClose = [&] {
        closedWhileSettling = app.clockSinceHold() < ProductTiles::quantityDebounce &&
                              app.serverReceived(halden::Operation::addCartItem) == changesBeforeTheStep;
    };

    EXPECT_EQ(app.run(std::move(steps)), "") << "the journey waited in vain";
    EXPECT_TRUE(closedWhileSettling) << "the step was still settling, unsent, when the window closed";
    EXPECT_EQ(app.exitCode, 0);
    ASSERT_FALSE(productId.empty());
    EXPECT_EQ(app.serverCartQuantity(productId), stepped.toString()) << "the server holds the last step";
}

// With nothing listening where the app looks for its back end, the launch screen offers to retry; closing the
// window over that offer ends the app as well.
TEST(AppWindowJourneyTest, ClosingTheWindowOverTheLaunchsOfferToRetryEndsTheApp) {
    AppWindowJourney app(BackEnd::unreachable);
    const auto offer = [&] {
        const auto alert = std::dynamic_pointer_cast<VedraAlertController>(app.presentedOverAll());
        return alert && !uikit::UIApplication::shared().isIgnoringInteractionEvents() ? alert : nullptr;
    };
    const std::string stuck = app.run({
        {"the offer to retry over the launch screen", [&] { return offer() != nullptr; },
         [&] { app.remember("the offer to retry", offer()); }},
    });
    EXPECT_EQ(stuck, "") << "the journey waited in vain";
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(app.survivors(), std::vector<std::string>{}) << "screens that outlived the app";
    EXPECT_EQ(uikit::UIApplication::shared().delegate(), nullptr);
}

// A screen that never comes to rest cannot be compared with a paint of the whole window: the journey fails,
// saying so, rather than going on as if it had been compared.
TEST(AppWindowJourneyTest, AScreenThatNeverComesToRestFailsTheJourney) {
    AppWindowJourney app(BackEnd::unreachable);
    const auto offer = [&] {
        const auto alert = std::dynamic_pointer_cast<VedraAlertController>(app.presentedOverAll());
        return alert && !uikit::UIApplication::shared().isIgnoringInteractionEvents() ? alert : nullptr;
    };
    std::string stuck;
    const auto journey = [&] {
        stuck = app.run({
            {"the offer to retry over the launch screen", [&] { return offer() != nullptr; },
             [&] {
                 // Far longer than the window is given to come to rest.
                 const auto view = offer()->view();
                 uikit::UIView::animate(60, [view] { view->setAlpha(0.5); });
             }},
        });
    };
    EXPECT_NONFATAL_FAILURE(journey(), "did not come to rest within 2000 ms after the offer to retry over the launch screen");
    EXPECT_EQ(stuck, "");
    EXPECT_EQ(app.exitCode, 0);
}

}  // namespace
