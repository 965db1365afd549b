#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class LocalizationService;

// The showcase root: passes each button's tap to the coordinator. Building it puts the texts of the app bundle's
// "Localizable.strings" in place of the whole text table, for the showcase and every screen opened after it.
class UIKitViewModel final : public UIKitViewModelProtocol, public UIKitModuleProtocol {
public:
    struct Dependencies {
        std::shared_ptr<LocalizationService> localization;
    };

    static std::shared_ptr<UIKitViewModel> create(Dependencies dependencies);
    ~UIKitViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit UIKitViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bind(const Commands& commands);
    // A bundle without the file, or a file that is no table of texts, changes nothing and fires nothing.
    void reloadLocalizations();

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
};
