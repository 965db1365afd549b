/*
 * Checks the contract strip in a window, with a settings object and an image loader that belong to
 * the fixture. The server's logo is stored in the loader's cache beforehand, so the strip can show
 * it with no server running. The strip reads the settings and the shared loader while it is being
 * created, so tests set both up before makeStrip, and a later change of settings shows after the
 * next update. Results are read from the labels, the hidden flags and shownLogo.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/di/Container.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/kits/images/WebImage.h"
#include "platform/rx/Observable.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

// The fetches never finish, so the settings change only when a test puts a value into
// settingsRelay.
class StoredSettings final : public GlobalSettingsService {
public:
    rx::Completable fetchGlobalSettings() override { return rx::Completable::never(); }
    rx::Completable fetchContacts() override { return rx::Completable::never(); }
    rx::Single<corvel::PDAModel> fetchPDAText() override { return rx::Single<corvel::PDAModel>::never(); }
};

constexpr const char* serverHost = "127.0.0.1:8443";
// The size is the mark by which shownLogo knows the server's image, so it has to differ from the
// size of the built-in one.
const uikit::CGSize logoSize{136, 40};

class ContractInfoViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        LocalizationService::shared()->replaceStrings({{"products_list_no_contract", "Выберите договор, чтобы видеть цены"}});
        // The factory hands out the fixture's own object, so what setLogo puts into it is what the
        // strip reads.
        container.add<GlobalSettingsService>([this](di::Resolver&) { return settings; });
        // The key has to match, character for character, the address loadLogo builds from the
        // files address and "/clients/logo.png"; otherwise the lookup misses the stored image.
        loader->cache().store("https://" + std::string(serverHost) + "/api/files/web/clients/logo.png",
                              uikit::UIImage(logoSize, 2));
        kits::ImageLoader::setShared(loader);
    }
    void TearDown() override {
        // The shared loader outlives a single test, so it is taken away here and the next test
        // does not start with this fixture's loader.
        kits::ImageLoader::setShared(nullptr);
        KitTestCase::TearDown();
    }
    // Pins three edges and leaves the height out, so the 44 points a test measures come from the
    // strip's own constraint.
    std::shared_ptr<ContractInfoView> makeStrip() {
        const auto strip = ContractInfoView::create(container);
        window->addSubview(strip);
        strip->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        layout();
        return strip;
    }
    // Puts in a whole new setting. Without a path the relay still holds settings, just with no
    // logo, which is a different case from a relay that holds nothing.
    void setLogo(std::optional<std::string> path) {
        corvel::GlobalSetting setting;
        setting.logo = std::move(path);
        settings->settingsRelay.accept(setting);
    }
    // Gives "none" without an image, "server logo" for an image of 136 by 40, and otherwise the
    // image's own name, such as "icn_vedra_logo".
    static std::string shownLogo(const ContractInfoView& strip) {
        const auto& image = strip.imgVedraLogo()->image();
        if (!image) return "none";
        return image->size() == logoSize ? "server logo" : image->name();
    }

    // Declared before the loader, whose initializer needs the path, and therefore destroyed after
    // it, so the folder is there as long as the loader is.
    platform::TemporaryDirectory cacheFolder;
    std::shared_ptr<kits::ImageLoader> loader = std::make_shared<kits::ImageLoader>(
        kits::ImageLoader::Options{.serverHost = serverHost, .cacheDirectory = cacheFolder.path()});
    std::shared_ptr<StoredSettings> settings = std::make_shared<StoredSettings>();
    di::Container container;
};

TEST_F(ContractInfoViewTest, ContractOrPromptWithTheClientsLogo) {
    setLogo("/clients/logo.png");
    const auto strip = makeStrip();
    EXPECT_EQ(strip->lblTitle()->text(), "Выберите договор, чтобы видеть цены");
    EXPECT_TRUE(strip->lblSubTitle()->isHidden());
    EXPECT_FALSE(strip->imgVedraLogo()->isHidden());
    EXPECT_EQ(shownLogo(*strip), "server logo") << "from the server's files address followed by the path";
    EXPECT_EQ(strip->frame().height(), 44);

    strip->contractBinder().onNext(corvel::Contract{.id = "7", .title = "Main", .number = "123"});
    EXPECT_EQ(strip->lblTitle()->text(), "№123");
    EXPECT_EQ(strip->lblSubTitle()->text(), "Main");
    EXPECT_FALSE(strip->lblSubTitle()->isHidden());
    EXPECT_TRUE(strip->imgVedraLogo()->isHidden());

    // Back to no contract: the logo is loaded again from the settings of that moment.
    strip->imgVedraLogo()->setImage(std::nullopt);
    // The relay alone changes nothing on the strip; the binder's empty value below triggers the
    // reload. As the image was cleared by hand, finding the built-in logo afterwards proves that
    // loadLogo ran again.
    setLogo(std::nullopt);
    strip->contractBinder().onNext(std::nullopt);
    EXPECT_EQ(shownLogo(*strip), "icn_vedra_logo");
    EXPECT_EQ(strip->lblSubTitle()->text(), "");
}

TEST_F(ContractInfoViewTest, BinderTakesNoneThenAContractAndOutlivesTheStrip) {
    auto strip = makeStrip();
    auto binder = strip->contractBinder();
    binder.onNext(std::nullopt);
    EXPECT_EQ(strip->lblTitle()->text(), "Выберите договор, чтобы видеть цены");
    binder.onNext(corvel::Contract{.id = "7", .title = "Main", .number = "123"});
    EXPECT_EQ(strip->lblTitle()->text(), "№123");
    EXPECT_TRUE(strip->imgVedraLogo()->isHidden());

    // The window and the local pointer both own the strip, so both have to let go before the
    // binder is left without it. The two values after that must simply do nothing.
    strip->removeFromSuperview();
    strip.reset();
    binder.onNext(corvel::Contract{.id = "8", .title = "Other", .number = "456"});
    binder.onNext(std::nullopt);
}

TEST_F(ContractInfoViewTest, PlaceholderWhenNoLogoCanBeHad) {
    struct Case {
        const char* name;
        bool hasSettings;
        std::optional<std::string> logo;
        bool hasLoader;
    };
    // The first two cases give loadLogo no path, and the third fails to parse as a URL. The fourth
    // has a good address and gets as far as the image request, where the placeholder has to stay.
    const Case cases[] = {
        {"no settings yet", false, std::nullopt, true},
        {"settings without a logo", true, std::nullopt, true},
        {"a path that is no address", true, "/clients/my logo.png", true},
        {"no image loader", true, "/clients/logo.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings object is shared by the whole loop, so it is emptied first; otherwise a
        // case without settings would depend on what ran before it.
        settings->settingsRelay.accept(std::nullopt);
        if (c.hasSettings) setLogo(c.logo);
        kits::ImageLoader::setShared(c.hasLoader ? loader : nullptr);
        const auto strip = makeStrip();
        EXPECT_EQ(shownLogo(*strip), "icn_vedra_logo");
        const auto spinner = kits::WebImage::indicator(*strip->imgVedraLogo());
        // The image view may have no indicator at all or one that stands still; both mean that no
        // download is under way.
        EXPECT_TRUE(!spinner || !spinner->isAnimating()) << "nothing is downloaded";
    }
}

TEST_F(ContractInfoViewTest, LongTitleStaysOnOneLineRightAligned) {
    const auto strip = makeStrip();
    strip->setContract(corvel::Contract{.id = "1", .title = "Основной договор поставки строительных материалов на 2024 год", .number = "45-2024/П"});
    layout();
    EXPECT_EQ(strip->lblSubTitle()->numberOfLines(), 1);
    EXPECT_EQ(strip->lblSubTitle()->textAlignment(), uikit::NSTextAlignment::right);
    // The two edges show that the title fills the room between the number, with its gap of 10, and
    // the right margin of 20, instead of running past either.
    EXPECT_EQ(strip->lblSubTitle()->frame().maxX(), screenWidth - 20);
    EXPECT_EQ(strip->lblSubTitle()->frame().minX(), strip->lblTitle()->frame().maxX() + 10);
}

TEST_F(ContractInfoViewTest, ScreenshotWithAndWithoutContract) {
    window->setFrame({0, 0, screenWidth, 100});
    makeStrip();
    const auto withContract = makeStrip();
    withContract->setContract(corvel::Contract{.id = "7", .title = "Основной", .number = "123"});
    // The constraints are remade, not added to, because makeStrip has already pinned the top to 0.
    // At 50 the second strip clears the first, which ends at 44.
    withContract->remakeConstraints([](uikit::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(50);
        make.left().right().equalToSuperview();
    });
    EXPECT_SCREENSHOT(*window, "contract-strips", 2);
}

using ContractInfoViewDeathTest = ContractInfoViewTest;

// The alias reuses the fixture under a suite name ending in DeathTest, which googletest runs ahead
// of other suites.
TEST_F(ContractInfoViewDeathTest, MissingSettingsServiceStopsTheProgram) {
    di::Container empty;
    EXPECT_DEATH(ContractInfoView::create(empty), "not implemented");
}

}  // namespace
