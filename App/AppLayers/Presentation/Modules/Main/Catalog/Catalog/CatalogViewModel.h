#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewModelProtocol.h"
#include "Corvel/Categories/ProductCategory.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class GlobalSettingsService;
class PromotionPaginationDataSource;

namespace halden {
class CategoriesAPIGateway;
}

// The top of the category tree as a grid, with the promotions first when there are any. The load starts at
// creation and again on a retry or a change of region; a new load cancels the one before, so an answer for an
// older region never lands last.
class CatalogViewModel final : public CatalogViewModelProtocol,
                               public CatalogModuleProtocol,
                               public std::enable_shared_from_this<CatalogViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<halden::CategoriesAPIGateway> catalogAPI;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<PromotionPaginationDataSource> promotionDS;
        std::shared_ptr<GlobalSettingsService> globalSettings;
    };

    static constexpr const char* promotionCategoryId = "PromotionCategory";

    static std::shared_ptr<CatalogViewModel> create(Dependencies dependencies);
    ~CatalogViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    // The categories behind the tiles, in tile order.
    const std::vector<corvel::ProductCategory>& categories() const { return categories_; }

    const Dependencies dp;

protected:
    explicit CatalogViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void fetchCategories();
    void handleFetchError(const rx::Error& error);
    void loadPromotionCount(const std::vector<corvel::ProductCategory>& categories);
    void applyCategories(std::vector<corvel::ProductCategory> categories, std::int64_t promotionCount);
    void handlePromotionCountError(const rx::Error& error, std::vector<corvel::ProductCategory> categories);
    void makeItems(std::vector<corvel::ProductCategory> categories);
    void selectItem(int index);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    std::vector<corvel::ProductCategory> categories_;
    // The load in flight, categories and promotion count; a new load replaces it, which cancels it.
    rx::DisposeBag loadBag_;
    rx::DisposeBag bag_;
};
