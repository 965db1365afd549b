/*
 * Checks the desktop address opener alone, then the share sheet over a scripted opener. The first
 * fixture gives the opener functions that write into vectors, so a test reads back which number
 * was shown and which command would have run. The second registers its opener with the shared
 * application, presents a sheet from a screen in a phone-sized window and taps its buttons through
 * the driver. The driver must advance after presenting or tapping, and the window must be laid out
 * before positions are measured.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/share/DesktopUrlOpener.h"
#include "platform/kits/share/UIActivityViewController.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

// The lambdas hold the fixture's address and reach vectors declared after the opener, so they may
// run only once the whole fixture is built.
class DesktopOpener : public testing::Test {
protected:
    // Here launch reports success without starting a process, and "xdg-open" is the one program
    // that counts as installed.
    kits::DesktopUrlOpener opener{{
        .showNumber = [this](const std::string& number) { numbers.push_back(number); },
        .launch = [this](const std::vector<std::string>& arguments) {
            launches.push_back(arguments);
            return true;
        },
        .installed = [](const std::string& program) { return program == "xdg-open"; },
    }};
    std::vector<std::string> numbers;
    std::vector<std::vector<std::string>> launches;
    platform::TemporaryDirectory folder;
};

TEST_F(DesktopOpener, ShowsNumbersAndHandsOnlyWebAddressesAndFoldersToTheDesktop) {
    struct Case {
        std::string name;
        std::string url;
        bool opens;
        std::vector<std::string> number;
        std::vector<std::vector<std::string>> launched;
    };
    const Case cases[] = {
        {"phone", "tel://+79001234567", true, {"+79001234567"}, {}},
        {"phone without slashes", "tel:88005553535", true, {"88005553535"}, {}},
        {"phone with text", "tel://+7900;rm", false, {}, {}},
        {"web page", "https://vedra.example/help?x=1", true, {}, {{"xdg-open", "https://vedra.example/help?x=1"}}},
        {"folder", "file://" + folder.path().string() + "/", true, {}, {{"xdg-open", folder.path().string() + "/"}}},
        {"missing folder", "file:///nonexistent/folder/", false, {}, {}},
        {"plain http", "http://vedra.example/", false, {}, {}},
        {"shell text", "$(touch /tmp/x)", false, {}, {}},
        {"another scheme", "javascript:alert(1)", false, {}, {}},
        {"mail", "mailto:office@vedra.example", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders belong to the fixture and would carry entries over from the previous row.
        numbers.clear();
        launches.clear();
        EXPECT_EQ(opener.canOpen(c.url), c.opens);
        EXPECT_EQ(opener.open(c.url), c.opens);
        EXPECT_EQ(numbers, c.number);
        EXPECT_EQ(launches, c.launched);
    }
}

TEST_F(DesktopOpener, WithoutTheDesktopsOpenerWebAddressesAndFoldersAreRefusedBeforeAnythingStarts) {
    std::vector<std::string> asked;
    // Replaces the fixture's check with one that finds no program and notes which name it was
    // asked for.
    opener.dp.installed = [&asked](const std::string& program) {
        asked.push_back(program);
        return false;
    };
    for (const std::string& url : {std::string("https://vedra.example/help"), "file://" + folder.path().string() + "/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(opener.canOpen(url));
        EXPECT_FALSE(opener.open(url));
    }
    // Two addresses, with canOpen and open for each, make four questions: open checks again by
    // itself and does not lean on an earlier canOpen.
    EXPECT_EQ(asked, std::vector<std::string>(4, "xdg-open"));
    EXPECT_TRUE(launches.empty());
    EXPECT_TRUE(opener.canOpen("tel:88005553535")) << "a number is shown, not started";

    // These three look at the real search path of the machine. The last name is refused because it
    // holds a slash, whether or not such a file exists.
    EXPECT_TRUE(kits::DesktopUrlOpener::isOnPath("sh"));
    EXPECT_FALSE(kits::DesktopUrlOpener::isOnPath("vedra-no-such-program"));
    EXPECT_FALSE(kits::DesktopUrlOpener::isOnPath("/bin/sh")) << "a name, not a path";
}

// Answers canOpen and open independently, so a test can play an opener that accepts an address and
// then fails on it. An address is recorded even when open is told to fail, which tells "not tried"
// from "tried without success".
class ScriptedOpener : public uikit::UrlOpener {
public:
    bool canOpen(const std::string&) override { return can; }
    bool open(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }
    bool can = true;
    bool opens = true;
    std::vector<std::string> opened;
};

// A file's sheet over a phone screen, on an opener that answers as told.
class ShareSheet : public testing::Test {
protected:
    // The members are built before this body runs, so the folder, window and opener already exist
    // here.
    ShareSheet() {
        render::Backend::start();
        // The temporary stream closes at the end of the statement, so the file is on disk before a
        // sheet refers to it.
        std::ofstream(file) << "%PDF";
        window->setSafeAreaInsets({44, 0, 34, 0});
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        uikit::UIApplication::shared().setUrlOpener(opener);
    }
    // The application object outlives the fixture; without this reset a later test would still ask
    // this fixture's opener.
    ~ShareSheet() override { uikit::UIApplication::shared().setUrlOpener(nullptr); }

    // Presents a sheet for the one file, with animation. A second of driver time lets the
    // animation finish, and the layout pass gives the labels their final frames.
    std::shared_ptr<kits::UIActivityViewController> present() {
        const auto item = kits::URL::fromString("file://" + file.string());
        EXPECT_TRUE(item);
        auto sheet = kits::UIActivityViewController::create(std::vector<kits::URL>{*item});
        screen->present(sheet, true);
        driver.advance(std::chrono::seconds(1));
        window->layoutIfNeeded();
        return sheet;
    }

    uikit::TestDriver driver;
    platform::TemporaryDirectory folder;
    // Built from the folder's path, so the folder has to be declared first.
    std::filesystem::path file = folder.path() / "act.pdf";
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(uikit::CGRect{0, 0, 375, 812});
    std::shared_ptr<uikit::UIViewController> screen = uikit::UIViewController::create();
    std::shared_ptr<ScriptedOpener> opener = std::make_shared<ScriptedOpener>();
};

TEST_F(ShareSheet, ListsTheFileAndOpensItsFolder) {
    const auto sheet = present();
    ASSERT_EQ(screen->presentedViewController(), sheet);
    EXPECT_EQ(sheet->activityItems(), std::vector<kits::URL>{*kits::URL::fromString("file://" + file.string())});
    ASSERT_EQ(sheet->itemLabels().size(), 1u);
    EXPECT_EQ(sheet->itemLabels()[0]->text(), "act.pdf");
    // Below the status bar, not under it.
    const auto& label = *sheet->itemLabels()[0];
    // Converting to nullptr gives window coordinates. The top inset is 44, so with a margin of 20
    // the label may start no higher than 64.
    EXPECT_GE(label.convert(label.bounds(), nullptr).minY(), 44 + 20);
    EXPECT_TRUE(sheet->savedPlaceLabel()->isHidden());

    driver.tap(sheet->openFolderButton());
    driver.advance(std::chrono::seconds(1));
    // The file name is cut off and the closing slash stays: ".../act.pdf" is opened as ".../".
    EXPECT_EQ(opener->opened, std::vector<std::string>{"file://" + folder.path().string() + "/"});
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ShareSheet, WhereTheFolderCannotBeOpenedTheSheetStaysAndShowsWhereTheFileIs) {
    struct Case {
        const char* name;
        bool can;
        bool opens;
        // How many addresses reach open: none when canOpen refuses, one when opening itself fails.
        std::size_t tried;
    };
    for (const Case& c : {Case{"the opener cannot open it", false, false, 0}, Case{"opening it fails", true, false, 1}}) {
        SCOPED_TRACE(c.name);
        opener->can = c.can;
        opener->opens = c.opens;
        opener->opened.clear();
        // Both cases present on the same screen, so each round has to end with its sheet closed.
        const auto sheet = present();
        driver.tap(sheet->openFolderButton());
        driver.advance(std::chrono::seconds(1));
        // The label was hidden until the tap and needs a new layout before its frame can be
        // measured.
        window->layoutIfNeeded();
        EXPECT_EQ(opener->opened.size(), c.tried);
        EXPECT_EQ(screen->presentedViewController(), sheet);
        const auto& saved = *sheet->savedPlaceLabel();
        EXPECT_FALSE(saved.isHidden());
        EXPECT_EQ(saved.text(), "Папку открыть не удалось. Файл сохранён здесь:\n" + file.string());
        const auto onScreen = saved.convert(saved.bounds(), nullptr);
        EXPECT_GT(onScreen.height(), 0);
        // The label's lower edge may touch the button's upper edge but not cover it.
        EXPECT_LE(onScreen.maxY(), sheet->openFolderButton()->convert(sheet->openFolderButton()->bounds(), nullptr).minY());

        driver.tap(sheet->closeButton());
        driver.advance(std::chrono::seconds(1));
        EXPECT_EQ(screen->presentedViewController(), nullptr);
    }
}

}  // namespace
