#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewModelProtocol.h"
#include "Corvel/Account/Region.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class GlobalSettingsService;

// The choice of the account's region among the regions of the global settings. The account service's region is
// preselected; applying saves the choice through the account service: in the account on the server when the
// account is loaded, on the device otherwise.
class ProfileRegionViewModel final : public ProfileRegionViewModelProtocol,
                                     public ProfileRegionModuleProtocol,
                                     public std::enable_shared_from_this<ProfileRegionViewModel> {
public:
    // Decides the texts and whether the back button shows.
    enum class Context { login, registration, profile };
    struct Dependencies {
        std::shared_ptr<GlobalSettingsService> settings;
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<ProfileRegionViewModel> create(Dependencies dependencies, Context context);
    ~ProfileRegionViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;
    const Context context;

protected:
    ProfileRegionViewModel(Dependencies dependencies, Context context)
        : dp(std::move(dependencies)), context(context) {}

private:
    void bindCommands();
    void setupBindings();
    void save(const corvel::Region& region);
    // One row per region; a row is selected when its id is `selectedId`.
    static std::vector<SelectionItemView::Model> makeCellModels(const std::vector<corvel::Region>& regions,
                                                                const std::optional<std::string>& selectedId);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    // The list shown.
    const rx::PublishRelay<std::vector<corvel::Region>> regions_;
    const rx::PublishRelay<std::vector<SelectionItemView::Model>> cellModels_;
    // The current choice; nothing is stored before the apply button.
    const rx::BehaviorRelay<std::optional<corvel::Region>> selectedRegion_{std::nullopt};
};
