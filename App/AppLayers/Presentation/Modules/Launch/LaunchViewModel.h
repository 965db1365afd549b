#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Launch/LaunchModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class AuthService;
class CountryService;
class FavoritesService;
class GlobalSettingsService;
class LocalizationService;
class StartDataFetcher;

// Loads the start-up data on `didLoad` and on every `retry`, with the activity overlay up meanwhile; reports
// `finish` once it has arrived, or the failure on `error`. Its Commands, Bindings, ModuleInput and ModuleOutput
// are the records of the two interfaces it implements.
class LaunchViewModel final : public LaunchViewModelProtocol,
                              public LaunchModuleProtocol,
                              public std::enable_shared_from_this<LaunchViewModel> {
public:
    // Only the fetcher is used; the services are held so that they live as long as the screen.
    struct Dependencies {
        std::shared_ptr<LocalizationService> localization;
        std::shared_ptr<GlobalSettingsService> settingService;
        std::shared_ptr<AuthService> authService;
        std::shared_ptr<CountryService> countryService;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<FavoritesService> favoritesSerice;
        std::shared_ptr<StartDataFetcher> startDataFetcher;
    };

    static std::shared_ptr<LaunchViewModel> create(Dependencies dependencies);
    ~LaunchViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit LaunchViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bind();
    // Each call starts a fresh fetch; one still running goes on.
    void fetchStartData();

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
};
