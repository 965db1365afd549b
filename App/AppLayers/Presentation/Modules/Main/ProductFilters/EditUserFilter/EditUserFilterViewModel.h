#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewModelProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterSelection.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/SavedSetChange.h"
#include "Corvel/API/APIParams/Product/FilterProductParams.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "platform/rx/DisposeBag.h"

class CategoryService;
class ProductFilterService;

// One saved filter set of a category on its own screen: its choice over the category's filters, changed by the
// customer; renamed; saved over itself or as a new set; emptied; deleted. Changes are measured against the set as
// last stored. Only the answer to the latest filter question is shown; older ones are cancelled.
class EditUserFilterViewModel final : public EditUserFilterViewModelProtocol,
                                      public EditUserFilterModuleProtocol,
                                      public std::enable_shared_from_this<EditUserFilterViewModel> {
public:
    struct Dependencies {
        // Held, not asked.
        std::shared_ptr<CategoryService> categoryService;
        std::shared_ptr<ProductFilterService> filterService;
    };

    static std::shared_ptr<EditUserFilterViewModel> create(Dependencies dependencies,
                                                           std::shared_ptr<ModuleInput> moduleInput);
    ~EditUserFilterViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return *moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    EditUserFilterViewModel(Dependencies dependencies, std::shared_ptr<ModuleInput> moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    using SelectionMap = filter_selection::SelectionMap;
    using SelectedList = filter_selection::SelectedList;

    void start();
    void bindCommands();
    void bindState();

    void showUserFilter(const corvel::UserProductFilter& set);
    // Puts the set's choice when nothing is chosen and the set chooses something; answers whether it did.
    bool seedSelection(const std::vector<corvel::ProductFilterShort>& values);
    void loadFilters(std::optional<corvel::FilterProductParams> params);
    void reloadFilters(const SelectionMap& map);
    void applyFilterModel(const corvel::ProductFilterModel& model);
    bool isApplyEnabled() const;
    bool isUnchanged() const;
    void saveOrRename(const std::string& name);
    void saveAsNewSet(const std::string& name);
    void deleteSet(const corvel::UserProductFilter& set);
    void resetValues();
    void didUpdateSet(const std::string& storedName, const corvel::UserProductFilter& set);
    void didCreateSet(const corvel::UserProductFilter& set);
    void didDeleteSet(const SavedSetChange& deleted);
    void handleError(const rx::Error& error);

    const std::shared_ptr<ModuleInput> moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    rx::DisposeBag filterRequestBag_;

    // The selected list and the selection map.
    filter_selection::FilterChoice choice_{commands_.deleteFilter};
    std::optional<std::string> categoryId_;
    bool isReset_ = false;
    // The set as shown, and as last stored.
    const rx::BehaviorRelay<std::optional<corvel::UserProductFilter>> userFilter_{std::nullopt};
    std::optional<corvel::UserProductFilter> baseUserFilter_;
    // From the save button until a save succeeds or the naming pop-up closes: a confirmed name saves.
    bool isSave_ = false;
    // Set while the choice only takes the server's value ids: nothing new to ask.
    bool takingServerIds_ = false;
};
