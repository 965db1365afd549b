#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "Corvel/Auth/DeviceParameters.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class SettingsAPIGateway;
}
class LocalizationService;
class UserDefaultsService;

class GlobalSettingsServiceImpl final : public GlobalSettingsService,
                                        public std::enable_shared_from_this<GlobalSettingsServiceImpl> {
public:
    struct Dependencies {
        std::shared_ptr<LocalizationService> localization;
        std::shared_ptr<halden::SettingsAPIGateway> settingAPIGateway;
        std::shared_ptr<UserDefaultsService> userDefaults;
        // The device's marketing name that the settings request reports.
        std::string deviceModel;
    };

    // Restores the stored settings, which fill the text table before any fetch.
    static std::shared_ptr<GlobalSettingsServiceImpl> create(Dependencies dp);

    rx::Completable fetchGlobalSettings() override;
    rx::Completable fetchContacts() override;
    rx::Single<corvel::PDAModel> fetchPDAText() override;

    // The main bundle's "CFBundleShortVersionString" followed by "CFBundleVersion" in brackets: "1.4(27)".
    static std::string appInstanceId();
    corvel::DeviceParameters deviceParameters() const;

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit GlobalSettingsServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

private:
    void setupBindings();
};
