#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

// Holds the filter rows the demo shows, none at first.
class UIKitFilterElementsViewModel final : public UIKitFilterElementsViewModelProtocol,
                                           public UIKitFilterElementsModuleProtocol {
public:
    using Dependencies = ShowcaseDemo::Dependencies;
    using ModuleInput = ShowcaseDemo::ModuleInput;
    using ModuleOutput = ShowcaseDemo::ModuleOutput;

    static std::shared_ptr<UIKitFilterElementsViewModel> create() {
        return std::shared_ptr<UIKitFilterElementsViewModel>(new UIKitFilterElementsViewModel());
    }
    ~UIKitFilterElementsViewModel() override { logRelease("UIKitFilterElementsViewModel"); }

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp{};

protected:
    UIKitFilterElementsViewModel() = default;

private:
    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
};
