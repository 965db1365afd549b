#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

// Fills the radio group and the check-box list with fixed samples and writes each radio choice to the console.
class UIKitListElementsViewModel final : public UIKitListElementsViewModelProtocol,
                                         public UIKitListElementsModuleProtocol {
public:
    using Dependencies = ShowcaseDemo::Dependencies;
    using ModuleInput = ShowcaseDemo::ModuleInput;
    using ModuleOutput = ShowcaseDemo::ModuleOutput;

    static std::shared_ptr<UIKitListElementsViewModel> create();
    ~UIKitListElementsViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp{};

    static std::vector<RadioGroupView::Item> sampleRadioItems();
    // Each row's id is a new random UUID.
    static std::vector<ListCheckBoxView::Item> sampleCheckBoxItems();

protected:
    UIKitListElementsViewModel() = default;

private:
    void bind();

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
};
