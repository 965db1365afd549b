/*
 * Carries one document between the module's caller and its screen: the caller keeps feeding the
 * input and listens to the output, while the controller reads the bindings and sends commands.
 * `create` hands out a shared owner, and the references the getters return live as long as the
 * model.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

// Mirrors the document given in its module input for the screen, and turns the back button into `finish`.
class WebInfoViewModel final : public WebInfoViewModelProtocol,
                               public WebInfoModuleProtocol,
                               public std::enable_shared_from_this<WebInfoViewModel> {
public:
    struct Dependencies {};

    static std::shared_ptr<WebInfoViewModel> create(ModuleInput input);
    ~WebInfoViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp{};

protected:
    explicit WebInfoViewModel(ModuleInput input) : moduleInput_(std::move(input)) {}

private:
    // Const members still pass events on: `accept` can be called through a const reference.
    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // Declared last, so it is destroyed first, before the relays above.
    rx::DisposeBag bag_;
};
