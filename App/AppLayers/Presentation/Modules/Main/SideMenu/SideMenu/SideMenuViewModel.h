#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class GlobalSettingsService;

// The side menu's four entries, always in one order. Contacts and feedback are opened by the flow; the rules and
// the privacy policy are documents whose paths the server's settings give at the moment of the tap.
class SideMenuViewModel final : public SideMenuViewModelProtocol,
                                public SideMenuModuleProtocol,
                                public std::enable_shared_from_this<SideMenuViewModel> {
public:
    enum class Menu { contacts, rules, privacyPolicy, feedback };

    struct Dependencies {
        std::shared_ptr<GlobalSettingsService> globalSettingService;
        // The server's "host" or "host:port", where the documents are.
        std::string serverHost;
    };

    static std::shared_ptr<SideMenuViewModel> create(Dependencies dependencies);
    ~SideMenuViewModel() override;

    const Bindings& bindings() const override { return bindings_; }
    const Commands& commands() const override { return commands_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    static std::string rawValue(Menu menu);
    static std::optional<Menu> menu(const std::string& rawValue);

    const Dependencies dp;

protected:
    explicit SideMenuViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    std::vector<std::shared_ptr<MenuCellModel>> makeMenuItems() const;
    void openMenuItem(Menu menu);
    // The document at the settings' path, or nothing without settings or path.
    void openDocument(const std::optional<std::string>& path, const char* titleKey,
                      const rx::PublishRelay<WebInfoModuleProtocol::WebViewInfo>& output);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
};
