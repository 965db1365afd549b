#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactRows.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewModelProtocol.h"
#include "Corvel/Contact/Contact.h"
#include "platform/rx/DisposeBag.h"

class GlobalSettingsService;
class OvroService;

// The supplier's offices city by city, as a list and as map points. Shows the contacts the settings service
// holds at once, asks the server for a fresh copy at every opening, and chooses the first city whenever a list
// arrives.
class ContactsViewModel final : public ContactsViewModelProtocol,
                                public ContactsModuleProtocol,
                                public std::enable_shared_from_this<ContactsViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<OvroService> ovroService;
        std::shared_ptr<GlobalSettingsService> settingService;
    };

    static std::shared_ptr<ContactsViewModel> create(Dependencies dependencies);
    ~ContactsViewModel() override;

    const Bindings& bindings() const override { return bindings_; }
    const Commands& commands() const override { return commands_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit ContactsViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void loadContacts();
    void selectCity(int index);
    void showCity(int index);
    void showOffices(const std::vector<corvel::Office>& offices);
    void selectPoint(const std::string& id);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    ContactRows rows_{commands_.callNumber};
    // The contacts shown, city by city.
    const rx::BehaviorRelay<std::optional<std::vector<corvel::Contact>>> contacts_{std::nullopt};
};
