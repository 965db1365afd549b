/*
 * Declares one object with two faces: the controller sees commands and bindings, and the flow sees
 * the module's input and output.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

// Takes the text of a product search; the search itself is the product list's.
class SearchViewModel final : public SearchViewModelProtocol,
                              public SearchModuleProtocol,
                              public std::enable_shared_from_this<SearchViewModel> {
public:
    static std::shared_ptr<SearchViewModel> create(ModuleInput moduleInput);
    ~SearchViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

protected:
    // Leaves the relays unconnected; `create()` links them afterwards.
    explicit SearchViewModel(ModuleInput moduleInput) : moduleInput_(std::move(moduleInput)) {}

private:
    // Being const fixes the relays themselves, not the traffic: values are still sent through the
    // const references handed out.
    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // Declared last, so the links end before the relays they join are destroyed.
    rx::DisposeBag bag_;
};
