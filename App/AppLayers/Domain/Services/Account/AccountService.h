#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIResponce/CountryCodeResponce.h"
#include "Corvel/Account/Account.h"
#include "Corvel/Account/AccountSettings.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Account/Region.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"

namespace halden {
class AccountAPIGateway;
}

// The signed-in customer's account, its settings, the region, the contracts and the selected contract, shared by
// most screens. The region and the contract survive restarts in the user defaults.
class AccountService {
public:
    virtual ~AccountService() = default;

    // Signed in: saves the region in the account on the server, then moves the account to it. Signed out: stores
    // it and selects it at once, without a server call.
    virtual rx::Completable changeRegion(const corvel::Region& region) = 0;
    // A copy of the current account with `region`; nothing without an account.
    virtual void updateAccountRegion(const corvel::Region& region) = 0;
    // A copy of the current account with the three names; nothing without an account.
    virtual void updateAccountNames(const std::string& firstName, const std::optional<std::string>& lastName,
                                    const std::optional<std::string>& patronymic) = 0;
    // The account settings, the account and the selected region become none; the contracts stay. Answers to
    // calls made before no longer reach the relays.
    virtual void reset() = 0;

    virtual rx::Completable fetchAccountSettings() = 0;
    // Asks for the account as seen from `country`'s code, or from empty text without one.
    virtual rx::Completable fetchAccount(const std::optional<corvel::CountryCodeResponce>& country) = 0;
    virtual rx::Completable fetchContracts() = 0;
    // Stores the contract under "currentContract" (none removes the key), then selects it.
    virtual void selectContract(const std::optional<corvel::Contract>& contract) = 0;
    // The contract stored under "currentContract"; none when it is missing or unreadable.
    virtual std::optional<corvel::Contract> storedContract() const = 0;
    // The account gateway the service sends through; the screens' own account calls (profile data, e-mail
    // change, the code check) go through it too.
    virtual std::shared_ptr<halden::AccountAPIGateway> accountAPI() const = 0;

    const rx::BehaviorRelay<std::optional<corvel::Account>> accountRelay{std::nullopt};
    const rx::BehaviorRelay<std::optional<corvel::AccountSettings>> accountSettingsRelay{std::nullopt};
    // Follows the account's region; the stored one while there is no account.
    const rx::BehaviorRelay<std::optional<corvel::Region>> selectedRegionRelay{std::nullopt};
    const rx::BehaviorRelay<std::optional<std::vector<corvel::Contract>>> contractsRelay{std::nullopt};
    const rx::BehaviorRelay<std::optional<corvel::Contract>> selectedContractRelay{std::nullopt};
};
