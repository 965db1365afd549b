/*
 * Declares a single object with two faces: the screen uses its commands and bindings, and the flow
 * that opens it uses its module input and output. Input relays feed the stored filter and the
 * published rows, and taps and the reset command leave through the output relays. Instances come
 * from create(), which also connects the relays.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewModelProtocol.h"
#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class CategoriesAPIGateway;
}

// The sub-categories in which a filter matched products, handed over by the filter screen; no server call.
class SubCategoriesWithFilterViewModel final : public SubCategoriesWithFilterViewModelProtocol,
                                               public SubCategoriesWithFilterModuleProtocol,
                                               public std::enable_shared_from_this<SubCategoriesWithFilterViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<halden::CategoriesAPIGateway> categoriesApi;
    };

    static std::shared_ptr<SubCategoriesWithFilterViewModel> create(Dependencies dependencies, ModuleInput moduleInput);
    ~SubCategoriesWithFilterViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    // Just stores its arguments. No shared_ptr owns the object yet, so the subscriptions wait for
    // setupBindings().
    SubCategoriesWithFilterViewModel(Dependencies dependencies, ModuleInput moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    // Meant to run once, from create(); a second run would double the subscriptions, and one reset
    // would then finish twice.
    void setupBindings();
    void makeCells(const std::vector<corvel::ProductCategory>& categories);
    // Called through rowTaps_ to connect a row's tap to select(), with the bag that limits how
    // long the connection lasts.
    void bindRow(const rx::PublishRelay<rx::Unit>& tap, const rx::BehaviorRelay<corvel::ProductCategory>& category,
                 rx::DisposeBag& bag);
    void select(const corvel::ProductCategory& category);

    // The const on these four groups fixes which relays they hold, not the values inside: accept()
    // still works on them, which is how const accessors can be enough for both sides.
    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // The latest filter, or nullopt when none came. It is read on a tap, so a filter that arrives
    // after the rows still applies to them.
    std::optional<std::vector<corvel::ProductFilterShort>> internalFilter_;
    // Declared before rowTaps_, so it is destroyed after it: row connections end first, then the
    // subscriptions to the module input.
    rx::DisposeBag bag_;
    // The rows' taps by category id, kept while the category is listed.
    RowOutputs<rx::PublishRelay<rx::Unit>, corvel::ProductCategory> rowTaps_{
        [this](const auto& tap, const auto& category, auto& bag) { bindRow(tap, category, bag); }};
};
