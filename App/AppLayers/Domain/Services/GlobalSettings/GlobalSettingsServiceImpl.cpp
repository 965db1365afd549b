/*
 * Fetches settings, contacts and the PDA text through the gateway and publishes the first two in
 * relays. Settings are saved to the user defaults and then put in settingsRelay, whose
 * subscription passes their messages to the text table, so restored and fetched settings reach it
 * by the same path.
 */
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsServiceImpl.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/Common/CommonError.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"
#include "Halden/Gateways/SettingsAPIGateway.h"
#include "platform/kits/Bundle.h"

std::shared_ptr<GlobalSettingsServiceImpl> GlobalSettingsServiceImpl::create(Dependencies dp) {
    std::shared_ptr<GlobalSettingsServiceImpl> service(new GlobalSettingsServiceImpl(std::move(dp)));
    // The bindings take weak_from_this(), which is empty until a shared_ptr owns the object, so
    // they cannot be set up in the constructor.
    service->setupBindings();
    return service;
}

void GlobalSettingsServiceImpl::setupBindings() {
    // The relay replays its current value to a new subscriber, so the stored texts are in the
    // table before create() returns.
    settingsRelay.accept(dp.userDefaults->globalSetting());
    // The service owns both the relay and the bag; a strong pointer in the callback would keep it
    // alive forever.
    settingsRelay.asObservable()
        .subscribe([weakSelf = weak_from_this()](const std::optional<corvel::GlobalSetting>& settings) {
            auto self = weakSelf.lock();
            if (self && settings) self->dp.localization->replaceStrings(settings->uiMessages);
        })
        .disposed(bag);
}

std::string GlobalSettingsServiceImpl::appInstanceId() {
    const kits::Bundle& bundle = kits::Bundle::main();
    // A missing value leaves its part empty, so with neither present the id is "()".
    return bundle.infoValue("CFBundleShortVersionString").value_or("") + "(" +
           bundle.infoValue("CFBundleVersion").value_or("") + ")";
}

corvel::DeviceParameters GlobalSettingsServiceImpl::deviceParameters() const {
    return {.appInstanceId = appInstanceId(), .pushToken = std::nullopt, .platform = "IOS", .model = dp.deviceModel};
}

rx::Completable GlobalSettingsServiceImpl::fetchGlobalSettings() {
    const corvel::DeviceParameters device = deviceParameters();
    // Taken when the method is called, not when the result is subscribed to; 0 stands for no
    // settings held.
    const corvel::GetGlobalSettingsParams params{
        .lastSyncDate = settingsRelay.value() ? settingsRelay.value()->lastSyncDate : 0,
        .appVersion = device.appInstanceId,
        .device = device};
    return dp.settingAPIGateway->getGlobalSetting(params)
        .doOnSuccess([weakSelf = weak_from_this()](const std::optional<corvel::GlobalSetting>& settings) {
            auto self = weakSelf.lock();
            // An answer without settings leaves both the store and the relay untouched.
            if (!self || !settings) return;
            self->dp.userDefaults->saveGlobalSetting(settings);
            self->settingsRelay.accept(settings);
        })
        .asCompletable();
}

rx::Completable GlobalSettingsServiceImpl::fetchContacts() {
    return dp.settingAPIGateway->getContacts()
        .doOnSuccess([relay = contactsRelay](const std::vector<corvel::Contact>& contacts) { relay.accept(contacts); })
        .asCompletable();
}

rx::Single<corvel::PDAModel> GlobalSettingsServiceImpl::fetchPDAText() {
    const std::optional<corvel::GlobalSetting>& settings = settingsRelay.value();
    if (!settings) return rx::Single<corvel::PDAModel>::error(CommonError::message("No pda id"));
    return dp.settingAPIGateway->pdaText(settings->pdaId);
}
