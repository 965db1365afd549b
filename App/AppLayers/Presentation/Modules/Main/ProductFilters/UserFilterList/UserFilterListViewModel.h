#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class ProductFilterService;
class UserFilterCompleteDataFetcher;

// The saved filter sets of one category, one of them marked: the marked set is applied, any set can be opened
// for editing. The mark follows the set by its name across reloads and renames; when the marked set is gone
// nothing is marked and nothing can be applied.
class UserFilterListViewModel final : public UserFilterListViewModelProtocol,
                                      public UserFilterListModuleProtocol,
                                      public std::enable_shared_from_this<UserFilterListViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<UserFilterCompleteDataFetcher> fitlersFetcher;
        // Held, not asked.
        std::shared_ptr<ProductFilterService> filterService;
    };

    static std::shared_ptr<UserFilterListViewModel> create(Dependencies dependencies);
    ~UserFilterListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit UserFilterListViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void start();
    void load(const std::string& categoryId);
    void show(std::vector<corvel::UserProductFilter> filters);
    void select(std::size_t index);
    void makeCells();
    const UserFilterItemView::Output& rowOutput(std::size_t index);
    void applySelected();

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    // The running load; a new one replaces it.
    rx::DisposeBag loadBag_;
    // The taps of each row, kept across rebuilds: an animated list does not fill an unchanged row again.
    std::vector<UserFilterItemView::Output> rowOutputs_;

    std::optional<std::vector<corvel::UserProductFilter>> filters_;
    std::optional<std::size_t> selectedIndex_;
    // The marked set's name: the one in use until the first list, then the one the customer marked.
    std::optional<std::string> markedName_;
    bool firstListShown_ = false;
};
