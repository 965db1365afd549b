/*
 * Checks the document screen at two levels. The view model is tried alone, by reading its relays
 * after creation and after a change of input. The screen is then run in a phone-sized window
 * against a loopback server: `open` builds the module, pushes its controller and pops it when the
 * module finishes, as a coordinator would. The tests drive taps and time through one driver and
 * wait with `until`, since pages come from a real server. The main bundle, screen bounds and
 * strings are process-wide, so the fixture puts them back or clears them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoView.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewModel.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/Resources/R.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/Bundle.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/Server.h"

namespace {

using namespace std::chrono_literals;
using Info = WebInfoModuleProtocol::WebViewInfo;

TEST(WebInfoViewModelTest, TheDocumentGivenIsMirroredAndBackFinishes) {
    struct Case {
        const char* name;
        Info info;
        // A null value means that the document is of the other kind; an empty string is still a
        // text, so the third case expects "" and not null.
        std::optional<std::string> url, text;
    };
    const Case cases[] = {
        {"a page", {"Правила", WebInfoModuleProtocol::Url{"https://h/api/files/web/rules.html"}},
         "https://h/api/files/web/rules.html", std::nullopt},
        {"a text", {"Согласие", WebInfoModuleProtocol::Text{"Текст"}}, std::nullopt, "Текст"},
        {"an empty text", {"Согласие", WebInfoModuleProtocol::Text{""}}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = WebInfoViewModel::create(WebInfoModuleProtocol::ModuleInput(c.info));
        EXPECT_EQ(model->bindings().url.value(), c.url);
        EXPECT_EQ(model->bindings().text.value(), c.text);
        EXPECT_EQ(model->bindings().title.value(), c.info.title);
        int finishes = 0;
        // Declared after `finishes`, so the subscription that writes to the counter ends before
        // the counter does.
        rx::DisposeBag bag;
        model->moduleOutput().finish.asObservable().subscribe([&](rx::Unit) { ++finishes; }).disposed(bag);
        model->commands().back.accept(rx::Unit{});
        // The second press counts too: the model passes each one on and leaves it to its listener
        // to stop repeats.
        model->commands().back.accept(rx::Unit{});
        EXPECT_EQ(finishes, 2);
        // The input stays live after creation, so a new title must reach the binding without a new
        // model.
        model->moduleInput().title.accept("Другой");
        EXPECT_EQ(model->bindings().title.value(), "Другой");
    }
}

// The document screen pushed on a phone window, its pages served by a loopback server of the app's host.
class WebInfoScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Fonts are registered once for the suite, each under its file's name without the
        // extension, so that name is what text has to ask for.
        render::Backend::start();
        for (const auto& file : std::filesystem::directory_iterator(AppResources::fontsFolder()))
            uikit::UIFont::registerFont(file.path().stem().string(), file.path());
    }

    WebInfoScreenTest() {
        // Starts from a copy of the current bundle and replaces the two server entries, so the
        // rest of the app's settings stay as they were. This must come before a module is
        // configured, or its page requests would not be meant for the loopback server.
        kits::Bundle bundle = previousBundle_;
        bundle.info.insert_or_assign("VedraServerHost", server.host());
        bundle.info.insert_or_assign("VedraServerCertificate", server.certificatePath().string());
        kits::Bundle::setMain(std::move(bundle));
        LocalizationService::shared()->replaceStrings({{"common_error", "Ошибка"}, {"common_cancel", "Отмена"}, {"webInfo_loadFailed", "Не удалось открыть документ"},
                                                       {"webInfo_linkCannotOpen", "Эту ссылку не удаётся открыть на этом устройстве"}});
        // The page has no title element, which is why its title is expected to be empty later. Its
        // two links cover an address the opener below takes and one it refuses.
        server.setPageAnswer("/api/files/web/docs/terms.html",
                             {.body = "<html><body><h1>Условия обслуживания</h1><p>Текст условий.</p>"
                                      "<p><a href=\"https://other.example/page\">чужая страница</a></p>"
                                      "<p><a href=\"mailto:office@vedra.example\">почта</a></p></body></html>",
                              .contentType = "text/html; charset=utf-8"});
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        navigation->setNavigationBarHidden(true, false);
        // A blank controller lies at the bottom of the stack, so the document screen has something
        // to be popped back to.
        navigation->setViewControllers({uikit::UIViewController::create()}, false);
    }
    void TearDown() override { driver.checkEndOfTest(); }
    ~WebInfoScreenTest() override {
        // Queued work goes first, while the window, server and driver it may refer to still exist:
        // members are destroyed after this body has run.
        platform::RunLoop::main().discardPending();
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
        kits::Bundle::setMain(previousBundle_);
    }

    // `settle`: run what is due; without it, what the screen shows before any answer of the server can come.
    void open(const Info& info, bool settle = true) {
        auto module = WebInfoConfigurator::configure(info);
        // Kept as a weak pointer, so a test can tell whether the screen was released after its
        // pop.
        screen = module.controller;
        // Subscribed before the push, so a finish cannot be missed. The handler both counts and
        // pops, which lets a back tap be checked by its count and by the screen's leaving.
        module.module->moduleOutput().finish.asObservable()
            .subscribe([this](rx::Unit) {
                ++finishes;
                navigation->popViewController(true);
            })
            .disposed(bag);
        navigation->pushViewController(module.controller, false);
        // This is a strong hold on the view, which lasts after the pop until a test resets it or
        // opens another document.
        view = module.controller->customView();
        if (settle) driver.runUntilIdle();
    }
    std::string page(const std::string& path) const { return "https://" + server.host() + path; }
    bool overlayShown() const {
        // Looks at the direct subviews alone; an overlay placed deeper would count as not shown.
        for (const auto& subview : view->subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return true;
        return false;
    }
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            // Each check first moves the driver's time by 50 ms, so animations go on while the
            // main loop takes in the server's answers.
            driver.advance(50ms);
            return condition();
        });
    }
    std::shared_ptr<VedraAlertController> alert() const {
        // Null both when nothing is presented and when what is presented is another kind of
        // controller.
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }

    // Initialised before the constructor's body changes the main bundle, so it holds the bundle to
    // put back.
    kits::Bundle previousBundle_ = kits::Bundle::main();
    loopback::Server server;
    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::weak_ptr<WebInfoViewController> screen;
    std::shared_ptr<WebInfoView> view;
    int finishes = 0;
    rx::DisposeBag bag;

private:
    uikit::CGRect savedScreen_;
};

TEST_F(WebInfoScreenTest, APlainTextShowsAtOnceWithoutAPage) {
    open({"Согласие на обработку персональных данных",
          WebInfoModuleProtocol::Text{"Я даю согласие на обработку моих персональных данных.\n\nТелефон: 8 800 100-00-00"}});
    EXPECT_TRUE(view->wkWebView()->isHidden());
    EXPECT_FALSE(view->textView()->isHidden());
    EXPECT_FALSE(view->wkWebView()->isLoading());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(view->lblTitle()->text(), "Согласие на обработку персональных данных");
    EXPECT_SCREENSHOT(*window, "web-document-text");

    driver.tap(view->btnBack());
    driver.advance(500ms);
    // The fixture's own hold is dropped before the check, so that `expired` speaks of what the app
    // still keeps. The 500 ms before it let the animated pop end.
    view.reset();
    driver.runUntilIdle();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(screen.expired());
}

TEST_F(WebInfoScreenTest, APageLoadsUnderTheOverlayAndFadesIn) {
    // Opened without settling: once the loop runs, the page could already have arrived and the
    // loading state would be gone.
    open({"Условия обслуживания", WebInfoModuleProtocol::Url{page("/api/files/web/docs/terms.html")}}, false);
    EXPECT_TRUE(view->textView()->isHidden());
    EXPECT_FALSE(view->wkWebView()->isHidden());
    EXPECT_DOUBLE_EQ(view->wkWebView()->alpha(), 0);
    EXPECT_TRUE(overlayShown());
    // Both conditions are needed, as the overlay's end and the page's fade to full alpha are
    // separate things to wait for.
    ASSERT_TRUE(until([&] { return !overlayShown() && view->wkWebView()->alpha() == 1; }));
    EXPECT_EQ(view->wkWebView()->title(), "");
    EXPECT_EQ(view->wkWebView()->pageView()->labels().front()->text(), "Условия обслуживания");
    EXPECT_SCREENSHOT(*window, "web-document-page");

}

// Links that do not open inside the screen go to the device's opener, which here takes web addresses only.
class WebAddressOpener : public uikit::UrlOpener {
public:
    bool canOpen(const std::string& url) override { return url.starts_with("https://"); }
    bool open(const std::string& url) override {
        // Recorded before the answer is given, so a refused address is listed as well.
        opened.push_back(url);
        return canOpen(url);
    }
    std::vector<std::string> opened;
};

TEST_F(WebInfoScreenTest, ALinkThatDoesNotOpenInsideGoesToTheDeviceOrSaysItCannotOpen) {
    const auto opener = std::make_shared<WebAddressOpener>();
    uikit::UIApplication::shared().setUrlOpener(opener);
    open({"Условия обслуживания", WebInfoModuleProtocol::Url{page("/api/files/web/docs/terms.html")}});
    ASSERT_TRUE(until([&] { return !overlayShown() && view->wkWebView()->alpha() == 1; }));

    driver.tap(view->wkWebView()->pageView()->link("чужая страница"));
    driver.runUntilIdle();
    // The whole list is compared, so a second opening of the same link would fail here.
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://other.example/page"});
    EXPECT_FALSE(alert());
    EXPECT_FALSE(view->wkWebView()->isLoading());
    // The page stays where it was: the link went to the opener and did not navigate the web view.
    EXPECT_EQ(view->wkWebView()->url()->absoluteString(), page("/api/files/web/docs/terms.html"));

    driver.tap(view->wkWebView()->pageView()->link("почта"));
    // An alert can be presented while its animation still blocks touches, so the tap on its button
    // has to wait for both.
    ASSERT_TRUE(until([&] { return alert() != nullptr && !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }));
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Эту ссылку не удаётся открыть на этом устройстве");
    EXPECT_EQ(view->wkWebView()->url()->absoluteString(), page("/api/files/web/docs/terms.html"));
    driver.tap(alert()->alert()->btnCancel());
    driver.advance(1s);
    EXPECT_FALSE(alert());
    // The application object is shared by the whole process, so this test's opener is taken out
    // again.
    uikit::UIApplication::shared().setUrlOpener(nullptr);
}

TEST_F(WebInfoScreenTest, APageThatCannotLoadEndsTheOverlayAndSaysWhy) {
    struct Case {
        const char* name;
        // A function and not a string, so the address is made when its case runs. The last case
        // stops the server as it does so; built up front, that would take the server from the
        // cases before it.
        std::function<std::string()> address;
    };
    const Case cases[] = {
        {"another host", [] { return std::string("https://other.example/docs/terms.html"); }},
        {"plain http", [this] { return "http://" + server.host() + "/api/files/web/docs/terms.html"; }},
        {"no answer", [this] {
             server.stop();
             return page("/api/files/web/docs/terms.html");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open({"Условия обслуживания", WebInfoModuleProtocol::Url{c.address()}});
        // Waits for the alert, the overlay's end and the return of touches together, since the
        // steps below tap.
        ASSERT_TRUE(until([&] {
            return alert() != nullptr && !overlayShown() && !uikit::UIApplication::shared().isIgnoringInteractionEvents();
        }));
        EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Не удалось открыть документ");
        if (std::string(c.name) == "no answer") {
            EXPECT_SCREENSHOT(*window, "web-document-failed");
        }
        driver.tap(alert()->alert()->btnCancel());
        ASSERT_TRUE(until([&] { return !alert(); }));
        driver.tap(view->btnBack());
        // Lets the pop end before the next case pushes onto the same navigation controller.
        driver.advance(500ms);
    }
    // The three cases share one fixture, so the count adds up: one finish for each back tap.
    EXPECT_EQ(finishes, 3);
}

}  // namespace
