#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterSelection.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewModelProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/SavedSetChange.h"
#include "Corvel/API/APIParams/Product/FilterProductParams.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "platform/rx/DisposeBag.h"

class CategoryService;
class ProductFilterService;
class UserFilterCompleteDataFetcher;

// The filter screen of a category: the server's filters as controls, the customer's choice, a new question to
// the server after every change of it, applying the choice (the matching categories, one product list, or the
// no-products alert), and the category's saved filter sets: apply one, save the choice as a new one, update the
// applied one. Only the answer to the latest filter question is shown; older ones are cancelled.
class ProductFilterViewModel final : public FilterViewModelProtocol,
                                     public ProductFilterModuleProtocol,
                                     public std::enable_shared_from_this<ProductFilterViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<CategoryService> categoryService;
        std::shared_ptr<ProductFilterService> filterService;
        // Held for the life of the screen; the screen asks for the first page of sets itself.
        std::shared_ptr<UserFilterCompleteDataFetcher> userFilterDataFetcher;
    };

    static std::shared_ptr<ProductFilterViewModel> create(Dependencies dependencies,
                                                          std::shared_ptr<ModuleInput> moduleInput);
    ~ProductFilterViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return *moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    ProductFilterViewModel(Dependencies dependencies, std::shared_ptr<ModuleInput> moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    using SelectionMap = filter_selection::SelectionMap;
    using SelectedList = filter_selection::SelectedList;
    using Query = filter_selection::Query;

    void start();
    void bindCommands();
    void bindState();

    void loadFilters(std::optional<corvel::FilterProductParams> params,
                     std::optional<corvel::UserProductFilter> userFilter);
    void applyFilterModel(const corvel::ProductFilterModel& model,
                          const std::optional<corvel::UserProductFilter>& userFilter);
    void reloadFilters(const SelectionMap& map);
    void loadUserFilterSets();
    void createUserFilter(const std::string& name);
    void updateUserFilter(const std::string& newName);
    void apply();
    void requestCategories();
    void reset();
    void applyUserFilter(const corvel::UserProductFilter& userFilter);
    void clearUserSet();
    void followSavedSetChange(const SavedSetChange& change);
    void updateEnabledStates(const std::optional<SelectionMap>& map);
    void handleError(const rx::Error& error);
    Query currentQuery() const;
    std::optional<std::string> categoryId() const;

    const std::shared_ptr<ModuleInput> moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    // The running filter question; a new one replaces (cancels) it.
    rx::DisposeBag filterRequestBag_;

    // The selected list and the selection map.
    filter_selection::FilterChoice choice_{commands_.deleteFilter};
    const rx::BehaviorRelay<std::optional<corvel::ProductCategory>> category_{std::nullopt};
    const rx::BehaviorRelay<std::optional<Query>> externalFilter_{std::nullopt};
    const rx::BehaviorRelay<std::optional<corvel::UserProductFilter>> userFilter_{std::nullopt};
    std::optional<Query> internalFilter_;
    bool isReset_ = false;
    bool isWasExternalFilter_ = false;
};
