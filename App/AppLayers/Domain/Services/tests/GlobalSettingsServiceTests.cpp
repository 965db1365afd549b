/*
 * Checks how the global settings are taken from the local store, fetched from the server and
 * passed on to the table of localized strings. A test that needs cached settings saves them first
 * and then calls start, because the service reads the store while it is being built. Fetches go to
 * a strict mock gateway whose answers wait on a virtual clock, so results appear after the clock
 * has run. The app version in the requests comes from the process-wide main bundle, which the
 * fixture replaces for each test and restores afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsServiceImpl.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "App/Common/CommonError.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/VirtualTime.h"
#include "platform/kits/Bundle.h"

namespace {

using ::testing::DoAll;
using ::testing::Return;
using ::testing::SaveArg;
using SettingsAnswer = std::optional<corvel::GlobalSetting>;

// Builds a full answer in which just the sync date and the messages vary. The tests rely on the
// fixed parts too: the id pda-1 and the two regions in this order.
corvel::GlobalSetting settings(std::int64_t lastSyncDate, std::map<std::string, std::string> uiMessages) {
    return {.lastSyncDate = lastSyncDate,
            .pdaId = "pda-1",
            .serviceTerms = "terms",
            .privacyPolicy = "policy",
            .availableRegions = {{.objectId = {.id = "r1", .title = "Москва"}, .phone = "", .timeOffset = 3},
                                 {.objectId = {.id = "r2", .title = "Тула"}, .phone = "", .timeOffset = 3}},
            .uiMessages = std::move(uiMessages),
            .passwordComplexity = ".{8,}"};
}

class GlobalSettingsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bundle is global to the process, so the old one is kept for TearDown; otherwise the
        // test version would leak into later tests.
        previousBundle = kits::Bundle::main();
        kits::Bundle::setMain({.bundleIdentifier = "com.vedra.app",
                               .info = {{"CFBundleShortVersionString", "1.4"}, {"CFBundleVersion", "27"}}});
    }
    void TearDown() override { kits::Bundle::setMain(previousBundle); }

    // Not called in SetUp, so that a test can first decide what the store holds.
    std::shared_ptr<GlobalSettingsServiceImpl> start() {
        return GlobalSettingsServiceImpl::create({.localization = localization,
                                                  .settingAPIGateway = api,
                                                  .userDefaults = ud,
                                                  .deviceModel = "iPhone X"});
    }

    // Comes first so that it is destroyed last, after the objects that take part in delayed
    // answers.
    platform::VirtualTime time;
    kits::Bundle previousBundle;
    std::shared_ptr<LocalizationService> localization = LocalizationService::create();
    std::shared_ptr<kits::UserDefaults> defaults = std::make_shared<kits::UserDefaults>();
    std::shared_ptr<UserDefaultsService> ud = UserDefaultsService::create(UserDefaultsService::Dependencies{defaults});
    std::shared_ptr<::testing::StrictMock<MockSettingsAPIGateway>> api =
        std::make_shared<::testing::StrictMock<MockSettingsAPIGateway>>();
    rx::DisposeBag bag;
};

TEST_F(GlobalSettingsServiceTest, FirstStartWithoutSettings) {
    const auto service = start();
    EXPECT_FALSE(service->settingsRelay.value());
    EXPECT_TRUE(service->regions().empty());
    // With no table loaded, a lookup returns the key itself.
    EXPECT_EQ(localization->string("common_error"), "common_error");

    bool failedWithNoPdaId = false;
    service->fetchPDAText()
        .subscribe([](const corvel::PDAModel&) {},
                   [&](const rx::Error& e) { failedWithNoPdaId = *e.as<CommonError>() == CommonError::message("No pda id"); })
        .disposed(bag);
    // The clock was not run, so the failure came at once; the strict mock also shows that the
    // gateway was not asked for a text without an id.
    EXPECT_TRUE(failedWithNoPdaId);
}

TEST_F(GlobalSettingsServiceTest, CachedSettingsFillTheTableWhileTheServiceIsBuilt) {
    ud->saveGlobalSetting(settings(100, {{"common_error", "Ошибка: %s"}}));
    const auto service = start();
    // The cached messages pass through the same conversion as fetched ones, turning %s into %@,
    // and are in place as soon as the service exists.
    EXPECT_EQ(localization->string("common_error"), "Ошибка: %@");
    EXPECT_EQ(service->regions(), (std::vector<corvel::Region>{{.id = "r1", .title = "Москва"}, {.id = "r2", .title = "Тула"}}));
}

TEST_F(GlobalSettingsServiceTest, FetchReportsTheDeviceAndStoresWhatTheServerAnswers) {
    ud->saveGlobalSetting(settings(100, {{"common_ok", "Ок"}}));
    const auto service = start();
    int tableUpdates = 0;
    // Subscribed after the service was built, so the fill from the cache is not counted.
    localization->updated_.asObservable().subscribe([&](rx::Unit) { ++tableUpdates; }).disposed(bag);

    std::vector<corvel::GetGlobalSettingsParams> sent;
    // Three answers in order: one without settings, one with sync date 200, and a connection
    // error. Each action records the parameters before it returns its answer.
    EXPECT_CALL(*api, getGlobalSetting)
        .WillOnce(DoAll([&](const corvel::GetGlobalSettingsParams& p) { sent.push_back(p); },
                        Return(answerLater<SettingsAnswer>(SettingsAnswer()))))
        .WillOnce(DoAll([&](const corvel::GetGlobalSettingsParams& p) { sent.push_back(p); },
                        Return(answerLater<SettingsAnswer>(SettingsAnswer(settings(200, {{"cart_title", "Корзина"}}))))))
        .WillOnce(DoAll([&](const corvel::GetGlobalSettingsParams& p) { sent.push_back(p); },
                        Return(answerLater<SettingsAnswer>(halden::NetworkServiceError::noInternetConnection()))));

    for (int i = 0; i < 3; ++i) {
        service->fetchGlobalSettings().subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
        // Each answer must be handled before the next fetch starts, because the next request takes
        // its sync date from the settings held by then.
        time.runUntilIdle();
    }

    // Stops here if a request is missing, since the lines below index into the list.
    ASSERT_EQ(sent.size(), 3u);
    // An answer without settings keeps the held ones, so the next fetch sends the same sync date.
    EXPECT_EQ(sent[0].lastSyncDate, 100);
    EXPECT_EQ(sent[1].lastSyncDate, 100);
    // The second answer, with date 200, had been stored by the time the third request was built.
    EXPECT_EQ(sent[2].lastSyncDate, 200);
    EXPECT_EQ(sent[0].appVersion, "1.4(27)");
    EXPECT_EQ(sent[0].device.appInstanceId, "1.4(27)");
    EXPECT_EQ(sent[0].device.platform, "IOS");
    EXPECT_EQ(sent[0].device.model, "iPhone X");
    EXPECT_FALSE(sent[0].device.pushToken);

    // Only the answer that carried settings replaced the table; the empty one and the error left
    // it alone.
    EXPECT_EQ(tableUpdates, 1);
    EXPECT_EQ(localization->string("cart_title"), "Корзина");
    // The new table replaces the old one instead of merging with it, so a message that the server
    // no longer sends falls back to its key.
    EXPECT_EQ(localization->string("common_ok"), "common_ok");
    // The failed third fetch changed neither the store nor the relay, which both still hold the
    // second answer.
    EXPECT_EQ(ud->globalSetting()->lastSyncDate, 200);
    EXPECT_EQ(service->settingsRelay.value()->lastSyncDate, 200);
}

TEST_F(GlobalSettingsServiceTest, InstanceIdWithoutAShortVersion) {
    // A missing short version leaves its part empty while the build number keeps its brackets, so
    // 1.4(27) becomes (27). TearDown also undoes this second change of the bundle.
    kits::Bundle::setMain({.bundleIdentifier = std::nullopt, .info = {{"CFBundleVersion", "27"}}});
    EXPECT_EQ(GlobalSettingsServiceImpl::appInstanceId(), "(27)");
}

TEST_F(GlobalSettingsServiceTest, PdaTextAndContactsGoThroughTheGateway) {
    // The text is requested by the id in the stored settings, so they must be saved before the
    // service is built.
    ud->saveGlobalSetting(settings(1, {}));
    const auto service = start();
    EXPECT_CALL(*api, pdaText("pda-1")).WillOnce(Return(answerLater<corvel::PDAModel>(corvel::PDAModel{"Текст"})));
    EXPECT_CALL(*api, getContacts())
        .WillOnce(Return(answerLater<std::vector<corvel::Contact>>(std::vector{corvel::Contact{.id = "1", .title = "Офис"}})));

    std::string text;
    service->fetchPDAText().subscribe([&](const corvel::PDAModel& pda) { text = pda.pdaText; }).disposed(bag);
    service->fetchContacts().subscribe([] {}).disposed(bag);
    // Before the clock runs the relay holds no value at all, which differs from an empty list of
    // contacts.
    EXPECT_FALSE(service->contactsRelay.value());
    time.runUntilIdle();
    EXPECT_EQ(text, "Текст");
    EXPECT_EQ(service->contactsRelay.value()->at(0).title, "Офис");
}

}  // namespace
