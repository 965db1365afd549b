/*
 * Checks the typed settings service against the key-value store beneath it. Tests write through
 * the service and look at raw keys, or plant raw values and read them through the service, so both
 * the stored form and the handling of bad data are fixed. The last test uses a store backed by a
 * file to show that values outlive the objects that wrote them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "platform/core/Log.h"
#include "platform/core/TemporaryDirectory.h"

namespace {

// Only the sync date varies, so a test can tell by that one number which settings were kept.
corvel::GlobalSetting settings(std::int64_t lastSyncDate) {
    return {.lastSyncDate = lastSyncDate,
            .pdaId = "pda",
            .serviceTerms = "terms",
            .privacyPolicy = "policy",
            .uiMessages = {{"common_ok", "Ок"}},
            .passwordComplexity = ".{8,}"};
}

class UserDefaultsServiceTest : public ::testing::Test {
protected:
    // Held by the fixture as well as by the service, which lets tests read and plant values behind
    // the service's back.
    std::shared_ptr<kits::UserDefaults> defaults = std::make_shared<kits::UserDefaults>();
    std::shared_ptr<UserDefaultsService> service = UserDefaultsService::create({.ud = defaults});
};

TEST_F(UserDefaultsServiceTest, ClearAllKeepsFirstLaunchAndGlobalSetting) {
    service->setFirstLaunch(false);
    service->saveGlobalSetting(settings(42));
    service->setCurrentRegion(corvel::Region{.id = "r1", .title = "Москва"});
    service->setCurrentContract(corvel::Contract{.id = "c1", .title = "Договор", .number = "7"});
    service->setFilesJsonText("[]");
    // Written straight to the store, past the service's setters: clearing has to remove this key
    // too.
    defaults->setString("settingsLastSyncTS", "1");

    service->clearAll();

    // The full key list is compared, so any other key that survived the clearing would fail the
    // test.
    EXPECT_EQ(defaults->keys(), (std::vector<std::string>{"firstLaunch", "globalSetting"}));
    EXPECT_FALSE(service->firstLaunch());
    EXPECT_EQ(service->globalSetting()->lastSyncDate, 42);
    EXPECT_FALSE(service->currentRegion());
    EXPECT_FALSE(service->currentContract());
    EXPECT_FALSE(service->filesJsonText());
}

TEST_F(UserDefaultsServiceTest, FirstLaunchIsTrueUnlessAFalseBooleanIsStored) {
    EXPECT_TRUE(service->firstLaunch());
    // Text that spells "false" is not a stored boolean, so the answer stays true. Only the boolean
    // written by the setter turns it off.
    defaults->setString("firstLaunch", "false");
    EXPECT_TRUE(service->firstLaunch());
    service->setFirstLaunch(false);
    EXPECT_FALSE(service->firstLaunch());
}

TEST_F(UserDefaultsServiceTest, RecordsRoundTripAndNoneRemovesTheKey) {
    const corvel::Region region{.id = "r1", .title = "Москва"};
    service->setCurrentRegion(region);
    // Fixes the stored form: compact JSON with the Cyrillic letters unescaped. Changing it would
    // affect values already saved.
    EXPECT_EQ(defaults->string("currentRegion"), R"({"id":"r1","title":"Москва"})");
    EXPECT_EQ(service->currentRegion(), region);
    service->setCurrentRegion(std::nullopt);
    // Saving no region removes the key itself, rather than leaving an empty or null value under
    // it.
    EXPECT_FALSE(defaults->contains("currentRegion"));

    const corvel::Contract contract{.id = "c1", .title = "Договор", .number = "7"};
    service->setCurrentContract(contract);
    EXPECT_EQ(service->currentContract(), contract);
    service->setCurrentContract(std::nullopt);
    EXPECT_FALSE(defaults->contains("currentContract"));
}

TEST_F(UserDefaultsServiceTest, SavingNoSettingsKeepsTheStoredOnes) {
    service->saveGlobalSetting(settings(7));
    // Unlike the region and the contract, settings are not erased by saving none: the date stays
    // 7.
    service->saveGlobalSetting(std::nullopt);
    EXPECT_EQ(service->globalSetting()->lastSyncDate, 7);
}

TEST_F(UserDefaultsServiceTest, TextThatDoesNotParseReadsAsNoneAndStaysInPlace) {
    for (const char* key : {"currentRegion", "currentContract", "globalSetting"}) {
        SCOPED_TRACE(key);
        defaults->setString(key, "{broken");
    }
    EXPECT_FALSE(service->currentRegion());
    EXPECT_FALSE(service->currentContract());
    EXPECT_FALSE(service->globalSetting());
    // Reading must not repair or delete the broken text, so the raw values are compared again
    // after the reads.
    for (const char* key : {"currentRegion", "currentContract", "globalSetting"})
        EXPECT_EQ(defaults->string(key), "{broken") << key;
}

TEST_F(UserDefaultsServiceTest, RegionAndContractReadsPrintTheStoredText) {
    service->setCurrentRegion(corvel::Region{.id = "r1", .title = "Тула"});
    // Starts after the region is saved, so the captured lines can come only from the read below.
    platform::ScopedLogCapture log;
    service->currentRegion();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{R"({"id":"r1","title":"Тула"})"}));
}

TEST(UserDefaultsServiceOnDisk, ChangesSurviveANewStoreOverTheSameFile) {
    // Declared before both stores, so the directory is removed only after they are gone.
    platform::TemporaryDirectory directory;
    const auto file = directory.path() / "defaults.json";
    {
        // The inner block destroys this store and its service before the file is opened again. The
        // values read later can therefore come only from the disk.
        const auto service = UserDefaultsService::create({.ud = std::make_shared<kits::UserDefaults>(file)});
        service->setCurrentRegion(corvel::Region{.id = "r2", .title = "Омск"});
        service->setFirstLaunch(false);
    }
    const auto reopened = UserDefaultsService::create({.ud = std::make_shared<kits::UserDefaults>(file)});
    EXPECT_EQ(reopened->currentRegion()->id, "r2");
    EXPECT_FALSE(reopened->firstLaunch());
}

}  // namespace
