#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/share/DesktopUrlOpener.h"
#include "platform/kits/share/UIActivityViewController.h"
#include "platform/render/Backend.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

class DesktopOpener : public testing::Test {
protected:
    kits::DesktopUrlOpener opener{{
        .showNumber = [this](const std::string& number) { numbers.push_back(number); },
        .launch = [this](const std::vector<std::string>& arguments) {
            launches.push_back(arguments);
            return true;
        },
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
        numbers.clear();
        launches.clear();
        EXPECT_EQ(opener.canOpen(c.url), c.opens);
        EXPECT_EQ(opener.open(c.url), c.opens);
        EXPECT_EQ(numbers, c.number);
        EXPECT_EQ(launches, c.launched);
    }
}

class RecordingOpener : public uikit::UrlOpener {
public:
    bool canOpen(const std::string&) override { return true; }
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST(ShareSheet, ListsTheFileAndOpensItsFolder) {
    render::Backend::start();
    uikit::TestDriver driver;
    platform::TemporaryDirectory folder;
    const auto file = folder.path() / "act.pdf";
    std::ofstream(file) << "%PDF";
    auto window = uikit::UIWindow::create(uikit::CGRect{0, 0, 375, 812});
    window->setSafeAreaInsets({44, 0, 34, 0});
    auto screen = uikit::UIViewController::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto opener = std::make_shared<RecordingOpener>();
    uikit::UIApplication::shared().setUrlOpener(opener);

    const auto item = kits::URL::fromString("file://" + file.string());
    ASSERT_TRUE(item);
    auto sheet = kits::UIActivityViewController::create(std::vector<kits::URL>{*item});
    screen->present(sheet, true);
    driver.advance(std::chrono::seconds(1));
    ASSERT_EQ(screen->presentedViewController(), sheet);
    EXPECT_EQ(sheet->activityItems(), std::vector<kits::URL>{*item});
    ASSERT_EQ(sheet->itemLabels().size(), 1u);
    EXPECT_EQ(sheet->itemLabels()[0]->text(), "act.pdf");
    // Below the status bar, not under it.
    const auto& label = *sheet->itemLabels()[0];
    EXPECT_GE(label.convert(label.bounds(), nullptr).minY(), 44 + 20);

    driver.tap(sheet->openFolderButton());
    driver.advance(std::chrono::seconds(1));
    EXPECT_EQ(opener->opened, std::vector<std::string>{"file://" + folder.path().string() + "/"});
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    uikit::UIApplication::shared().setUrlOpener(nullptr);
}

}  // namespace
