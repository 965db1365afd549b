/*
 * Tests the account service with the real UserDefaultsService above a store of the test's own, a
 * mocked account gateway and virtual time. A test prepares the store or the mock, builds the
 * service with `start`, passes its work to `run` and then compares the relays with the store.
 * Calling `start` again within a test plays an app restart, because the new service shares nothing
 * with the old one but the store and the gateway. Being signed in is played by putting an account
 * into `accountRelay`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"
#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/VirtualTime.h"

namespace {

using ::testing::AllOf;
using ::testing::Field;
using ::testing::Return;

// Two regions with different ids, so that a test can tell the value it began with from the one
// that arrived later.
const corvel::Region moscow{.id = "r-msk", .title = "Москва"};
const corvel::Region tula{.id = "r-tula", .title = "Тула"};

// GoogleTest builds a new fixture for each test, so no stored value or expectation carries over to
// the next.
class AccountServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<AccountServiceImpl> start() { return AccountServiceImpl::create({.accountAPI = api, .ud = ud}); }

    // Subscribes and lets virtual time run until nothing is pending, so an answer that the mock
    // gives later has arrived when this returns. The callbacks refer to the local `outcome`, which
    // is why the time has to run before the return.
    Outcome run(const rx::Completable& work) {
        Outcome outcome;
        work.subscribe([&] { outcome.completed = true; }, [&](const rx::Error& e) { outcome.error = e.description(); }).disposed(bag);
        time.runUntilIdle();
        return outcome;
    }

    // Declared first and so destroyed last, after the subscriptions and the mock.
    platform::VirtualTime time;
    std::shared_ptr<kits::UserDefaults> defaults = std::make_shared<kits::UserDefaults>();
    std::shared_ptr<UserDefaultsService> ud = UserDefaultsService::create(UserDefaultsService::Dependencies{defaults});
    // Strict: a gateway call without a matching expectation fails the test. Tests that set no
    // expectation thereby also check that the server is not asked.
    std::shared_ptr<::testing::StrictMock<MockAccountAPIGateway>> api =
        std::make_shared<::testing::StrictMock<MockAccountAPIGateway>>();
    // Declared last and so destroyed first, which drops the subscriptions while the mock and the
    // time still exist.
    rx::DisposeBag bag;
};

TEST_F(AccountServiceTest, StoredRegionUntilTheAccountBringsItsOwn) {
    // Has to come before `start`, as the service takes the stored region when it is created.
    ud->setCurrentRegion(moscow);
    const auto service = start();
    EXPECT_EQ(service->selectedRegionRelay.value(), moscow);

    EXPECT_CALL(*api, getAccountData("RU"))
        .WillOnce(Return(answerLater<corvel::Account>(corvel::Account{.login = "u", .firstName = "Иван", .region = tula})));
    EXPECT_TRUE(run(service->fetchAccount(corvel::CountryCodeResponce{.countryCode = "RU"})).completed);

    // The account's region replaces the stored one both in the relay and in the store.
    EXPECT_EQ(service->selectedRegionRelay.value(), tula);
    EXPECT_EQ(ud->currentRegion(), tula);
}

TEST_F(AccountServiceTest, StoredTextThatDoesNotParseIsIgnoredAtStart) {
    // Written straight to the store, because the typed setters only produce JSON made from a
    // record.
    defaults->setString("currentContract", "{broken");
    defaults->setString("currentRegion", "{broken");
    const auto service = start();
    EXPECT_FALSE(service->selectedContractRelay.value());
    EXPECT_FALSE(service->selectedRegionRelay.value());
}

TEST_F(AccountServiceTest, ChangingTheRegionSignedOutStoresItWithoutTheServer) {
    const auto service = start();
    // No account is in the relay, so this is the signed-out path, and the strict mock would fail
    // on a save.
    EXPECT_TRUE(run(service->changeRegion(moscow)).completed);
    EXPECT_EQ(service->selectedRegionRelay.value(), moscow);

    // The second service can know the region only from the store.
    const auto restarted = start();
    EXPECT_EQ(restarted->selectedRegionRelay.value(), moscow);
}

TEST_F(AccountServiceTest, ChangingTheRegionSignedInSavesItOnTheServerFirst) {
    const auto service = start();
    service->accountRelay.accept(corvel::Account{.login = "u", .firstName = "Иван", .region = moscow});

    struct Case {
        const char* name;
        bool serverFails;
        corvel::Region expected;
    };
    // Both cases run on one service, so the failure has to come first: it leaves moscow in place
    // for the second case. In the reverse order tula would already be selected when the failure is
    // expected to leave moscow.
    const Case cases[] = {
        {"server fails", true, moscow},
        {"server accepts", false, tula},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Absent last name and patronymic travel as empty texts.
        EXPECT_CALL(*api, saveAccountData(AllOf(Field(&corvel::SaveAccountDataParams::firstName, "Иван"),
                                                Field(&corvel::SaveAccountDataParams::lastName, ""),
                                                Field(&corvel::SaveAccountDataParams::patronymic, ""),
                                                Field(&corvel::SaveAccountDataParams::regionId, "r-tula"))))
            .WillOnce(Return(c.serverFails ? failLater(halden::NetworkServiceError::message("Internal error", 500))
                                            : completeLater()));
        // With the 500 answer the work does not complete, and the relay, the account and the store
        // still hold moscow; with the accepted save the three hold tula.
        const Outcome outcome = run(service->changeRegion(tula));
        EXPECT_EQ(outcome.completed, !c.serverFails);
        EXPECT_EQ(service->selectedRegionRelay.value(), c.expected);
        EXPECT_EQ(service->accountRelay.value()->region, c.expected);
        EXPECT_EQ(ud->currentRegion(), c.expected);
    }
}

TEST_F(AccountServiceTest, ResetRemovesTheStoredRegionAndKeepsTheContracts) {
    const corvel::Contract contract{.id = "c1", .title = "Договор", .number = "7"};
    const auto service = start();
    service->accountRelay.accept(corvel::Account{.login = "u", .firstName = "Иван", .region = moscow});
    service->selectContract(contract);
    // No step above sets the region directly: the key comes from the account put into the relay.
    // This makes its absence after `reset` meaningful.
    EXPECT_TRUE(defaults->contains("currentRegion"));

    service->reset();

    EXPECT_FALSE(service->accountRelay.value());
    EXPECT_FALSE(service->selectedRegionRelay.value());
    EXPECT_FALSE(defaults->contains("currentRegion"));
    // The selected contract outlives the reset, unlike the account and the region.
    EXPECT_EQ(service->selectedContractRelay.value(), contract);
}

TEST_F(AccountServiceTest, SelectedContractIsStoredAndRestored) {
    const corvel::Contract contract{.id = "c1", .title = "Договор", .number = "7"};
    // The service is a temporary that is gone after this statement, so the checks below can find
    // the contract only through the store.
    start()->selectContract(contract);
    EXPECT_EQ(ud->currentContract(), contract);
    EXPECT_EQ(start()->storedContract(), contract);
    EXPECT_EQ(start()->selectedContractRelay.value(), contract);
}

TEST_F(AccountServiceTest, NoContractRemovesTheStoredOne) {
    const auto service = start();
    service->selectContract(corvel::Contract{.id = "c1", .title = "Договор", .number = "7"});
    // Selecting none after a contract has to clear the key, the stored contract and the relay
    // alike.
    service->selectContract(std::nullopt);
    EXPECT_FALSE(defaults->contains("currentContract"));
    EXPECT_FALSE(service->storedContract());
    EXPECT_FALSE(service->selectedContractRelay.value());
}

TEST_F(AccountServiceTest, NamesChangeOnACopyAndOnlyWithAnAccount) {
    const auto service = start();
    // Without an account there is nothing to change: both updates are dropped, and no partly
    // filled account appears in the relay.
    service->updateAccountNames("Пётр", "Петров", std::nullopt);
    service->updateAccountRegion(tula);
    EXPECT_FALSE(service->accountRelay.value());

    service->accountRelay.accept(corvel::Account{
        .login = "u", .email = "u@example.com", .firstName = "Иван", .patronymic = "Ильич", .region = moscow});
    // An absent patronymic replaces the old one and does not mean "leave as it is"; the email and
    // the region, which are not passed, stay.
    service->updateAccountNames("Пётр", "Петров", std::nullopt);
    const corvel::Account& account = *service->accountRelay.value();
    EXPECT_EQ(account.firstName, "Пётр");
    EXPECT_EQ(account.lastName, "Петров");
    EXPECT_EQ(account.patronymic, std::nullopt);
    EXPECT_EQ(account.email, "u@example.com");
    EXPECT_EQ(account.region, moscow);
}

TEST_F(AccountServiceTest, FetchesFillTheirRelaysAndFailuresLeaveThem) {
    const auto service = start();
    const corvel::Contract contract{.id = "c1", .title = "Договор", .number = "7"};
    // The two answers are used in order: the first fetch receives the list, the second the
    // connection error.
    EXPECT_CALL(*api, getContracts())
        .WillOnce(Return(answerLater<corvel::GetObjectListResponse<corvel::Contract>>(
            corvel::GetObjectListResponse<corvel::Contract>{.items = {contract}})))
        .WillOnce(Return(answerLater<corvel::GetObjectListResponse<corvel::Contract>>(
            halden::NetworkServiceError::noInternetConnection())));
    EXPECT_TRUE(run(service->fetchContracts()).completed);
    EXPECT_EQ(run(service->fetchContracts()).error, "No internet connection");
    // The list of the first fetch is still there after the second has failed.
    EXPECT_EQ(service->contractsRelay.value(), std::vector{contract});

    // The expected 0 is the date sent while no settings have been fetched; the 3 of the answer
    // then reaches the relay.
    EXPECT_CALL(*api, accountSettings(0))
        .WillOnce(Return(answerLater<corvel::AccountSettings>(corvel::AccountSettings{.lastSyncDate = 3, .accountId = "a"})));
    EXPECT_TRUE(run(service->fetchAccountSettings()).completed);
    EXPECT_EQ(service->accountSettingsRelay.value()->lastSyncDate, 3);
}

TEST_F(AccountServiceTest, AccountFetchSendsTheCountryServicesCode) {
    const auto service = start();
    // The two services are not linked: the test carries the country value from one to the other,
    // as a caller would.
    const auto country = CountryServiceImpl::create({.api = std::make_shared<MockCountryAPGateway>()});
    // Until a country is set the code is empty, and it is sent as an empty text.
    EXPECT_CALL(*api, getAccountData("")).WillOnce(Return(answerLater<corvel::Account>(corvel::Account{})));
    // The outcome is ignored, because what is tested is the argument that the gateway receives.
    run(service->fetchAccount(country->countryResponce.value()));

    run(country->setCountryCode("EN"));
    EXPECT_CALL(*api, getAccountData("EN")).WillOnce(Return(answerLater<corvel::Account>(corvel::Account{})));
    // The relay is read anew after the change, so this fetch sends "EN".
    run(service->fetchAccount(country->countryResponce.value()));
}

}  // namespace
