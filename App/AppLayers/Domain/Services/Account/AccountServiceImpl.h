/*
 * Declares the account service that works over a gateway and the user defaults. Instances come
 * from create, which wires the relays once a shared_ptr owns the object. The relays inherited from
 * the base hold the state, while a shared session counter lets late answers be told from current
 * ones.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class AccountAPIGateway;
}
class UserDefaultsService;

class AccountServiceImpl final : public AccountService, public std::enable_shared_from_this<AccountServiceImpl> {
public:
    struct Dependencies {
        std::shared_ptr<halden::AccountAPIGateway> accountAPI;
        std::shared_ptr<UserDefaultsService> ud;
    };

    // Restores the stored region and contract and keeps "currentRegion" following the selected region.
    static std::shared_ptr<AccountServiceImpl> create(Dependencies dp);

    rx::Completable changeRegion(const corvel::Region& region) override;
    void updateAccountRegion(const corvel::Region& region) override;
    void updateAccountNames(const std::string& firstName, const std::optional<std::string>& lastName,
                            const std::optional<std::string>& patronymic) override;
    void reset() override;
    rx::Completable fetchAccountSettings() override;
    rx::Completable fetchAccount(const std::optional<corvel::CountryCodeResponce>& country) override;
    rx::Completable fetchContracts() override;
    void selectContract(const std::optional<corvel::Contract>& contract) override;
    std::optional<corvel::Contract> storedContract() const override;
    std::shared_ptr<halden::AccountAPIGateway> accountAPI() const override { return dp.accountAPI; }

    const Dependencies dp;
    // Holds the two relay subscriptions from setupBindings, which end with the service.
    rx::DisposeBag bag;

protected:
    explicit AccountServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

private:
    // Run once, by create; a second run would subscribe everything twice and put the stored
    // contract back over the selected one.
    void setupBindings();

    // Counts the ended sessions (resets); an answer counts only in the session that asked.
    const std::shared_ptr<std::uint64_t> session_ = std::make_shared<std::uint64_t>(0);
};
