#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewModelProtocol.h"
#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "platform/rx/DisposeBag.h"

class AccountService;

namespace halden {
class CategoriesAPIGateway;
}

// One level of the category tree: the children of the category fed in, as rows. A new parent cancels the load
// of the one before, so the rows always belong to the title shown.
class SubCategoriesViewModel final : public SubCategoriesViewModelProtocol,
                                     public SubCategoriesModuleProtocol,
                                     public std::enable_shared_from_this<SubCategoriesViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<halden::CategoriesAPIGateway> categoriesApi;
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<SubCategoriesViewModel> create(Dependencies dependencies);
    ~SubCategoriesViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit SubCategoriesViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void setupBindings();
    void fetchSubCategories(const corvel::ProductCategory& category);
    void makeRows(const std::vector<corvel::ProductCategory>& children);
    void bindRow(const rx::PublishRelay<rx::Unit>& tap, const rx::BehaviorRelay<corvel::ProductCategory>& child,
                 rx::DisposeBag& bag);
    void select(const corvel::ProductCategory& child);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    std::optional<corvel::ProductCategory> category_;
    rx::DisposeBag loadBag_;
    rx::DisposeBag bag_;
    // The rows' taps by category id, kept while the category is listed.
    RowOutputs<rx::PublishRelay<rx::Unit>, corvel::ProductCategory> rowTaps_{
        [this](const auto& tap, const auto& child, auto& bag) { bindRow(tap, child, bag); }};
};
