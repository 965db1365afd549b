/*
 * Moves account data between the server gateway, the user defaults and the relays that screens
 * observe. Server answers land in a relay only if no reset came in between. An account that
 * carries a region pushes it into the selected region, and each selected region is written on to
 * the user defaults, so a region change needs to touch only the account. The contract has no such
 * chain and is stored directly.
 */
#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"

#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "Halden/Gateways/AccountAPIGateway.h"

std::shared_ptr<AccountServiceImpl> AccountServiceImpl::create(Dependencies dp) {
    std::shared_ptr<AccountServiceImpl> service(new AccountServiceImpl(std::move(dp)));
    // Must follow construction: weak_from_this() yields an empty pointer until a shared_ptr owns
    // the object, and the region would then never be stored.
    service->setupBindings();
    return service;
}

void AccountServiceImpl::setupBindings() {
    accountRelay.asObservable()
        .subscribe([region = selectedRegionRelay](const std::optional<corvel::Account>& account) {
            // An account without a region leaves the selected one as it is.
            if (account && account->region) region.accept(account->region);
        })
        .disposed(bag);

    if (!accountRelay.value()) {
        if (auto stored = dp.ud->currentRegion()) selectedRegionRelay.accept(std::move(stored));
    }
    if (auto stored = dp.ud->currentContract()) selectedContractRelay.accept(std::move(stored));

    // Subscribed last because a behavior relay replays its current value at once: before the
    // restore above, that would be none, written over the stored region.
    selectedRegionRelay.asObservable()
        .subscribe([weakSelf = weak_from_this()](const std::optional<corvel::Region>& region) {
            if (auto self = weakSelf.lock()) self->dp.ud->setCurrentRegion(region);
        })
        .disposed(bag);
}

rx::Completable AccountServiceImpl::changeRegion(const corvel::Region& region) {
    // Deferred, so the account is read when the caller subscribes, not when the method is called.
    return rx::Completable::deferred([weakSelf = weak_from_this(), region] {
        auto self = weakSelf.lock();
        if (!self) return rx::Completable::empty();
        const std::optional<corvel::Account>& account = self->accountRelay.value();
        if (!account) {
            self->dp.ud->setCurrentRegion(region);
            self->selectedRegionRelay.accept(region);
            return rx::Completable::empty();
        }
        const corvel::SaveAccountDataParams params{.firstName = account->firstName,
                                                   .lastName = account->lastName.value_or(""),
                                                   .patronymic = account->patronymic.value_or(""),
                                                   .regionId = region.id};
        return self->dp.accountAPI->saveAccountData(params).doOnCompleted(
            [weakSelf, region, session = self->session_, asked = *self->session_] {
                // Asked in session 0 and answered after one reset, the counter reads 1 and the
                // region is dropped instead of landing in the next account.
                if (*session != asked) return;
                if (auto self = weakSelf.lock()) self->updateAccountRegion(region);
            });
    });
}

// Accepting the changed copy also selects the region and stores it, through the subscriptions made
// in setupBindings.
void AccountServiceImpl::updateAccountRegion(const corvel::Region& region) {
    std::optional<corvel::Account> account = accountRelay.value();
    if (!account) return;
    account->region = region;
    accountRelay.accept(std::move(account));
}

void AccountServiceImpl::updateAccountNames(const std::string& firstName, const std::optional<std::string>& lastName,
                                            const std::optional<std::string>& patronymic) {
    std::optional<corvel::Account> account = accountRelay.value();
    if (!account) return;
    account->firstName = firstName;
    account->lastName = lastName;
    account->patronymic = patronymic;
    accountRelay.accept(std::move(account));
}

void AccountServiceImpl::reset() {
    // Raised before the relays change, so a fetch started by a listener reacting to the cleared
    // values already counts as the new session.
    ++*session_;
    accountSettingsRelay.accept(std::nullopt);
    accountRelay.accept(std::nullopt);
    // Needs its own step, since an account of none does not clear the region; the subscription
    // passes the none on to the user defaults.
    selectedRegionRelay.accept(std::nullopt);
}

// The session is noted when this method is called, not on subscription; a late answer is not
// shown, but the stream still completes.
rx::Completable AccountServiceImpl::fetchAccountSettings() {
    return dp.accountAPI->accountSettings(0)
        .doOnSuccess([relay = accountSettingsRelay, session = session_, asked = *session_](
                         const corvel::AccountSettings& settings) {
            if (*session == asked) relay.accept(settings);
        })
        .asCompletable();
}

rx::Completable AccountServiceImpl::fetchAccount(const std::optional<corvel::CountryCodeResponce>& country) {
    return dp.accountAPI->getAccountData(country ? country->countryCode : std::string())
        .doOnSuccess([relay = accountRelay, session = session_, asked = *session_](const corvel::Account& account) {
            if (*session == asked) relay.accept(account);
        })
        .asCompletable();
}

rx::Completable AccountServiceImpl::fetchContracts() {
    return dp.accountAPI->getContracts()
        .doOnSuccess([relay = contractsRelay, session = session_,
                      asked = *session_](const corvel::GetObjectListResponse<corvel::Contract>& page) {
            if (*session == asked) relay.accept(page.items);
        })
        .asCompletable();
}

// No subscription stores the contract, so one put straight into the relay would be lost on
// restart.
void AccountServiceImpl::selectContract(const std::optional<corvel::Contract>& contract) {
    dp.ud->setCurrentContract(contract);
    selectedContractRelay.accept(contract);
}

std::optional<corvel::Contract> AccountServiceImpl::storedContract() const {
    return dp.ud->currentContract();
}
