#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class FilterNameEditView;
class ProductFilterView;

// The filter screen's controller: sends the customer's actions to the view model, shows its state, runs the
// naming pop-up and the screen's message alerts.
class ProductFilterViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<ProductFilterViewController> create();
    ~ProductFilterViewController() override;

    const std::shared_ptr<FilterViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<FilterViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<ProductFilterView>& customView();
    // The naming pop-up while it is shown.
    const std::shared_ptr<FilterNameEditView>& filterNameEditView() const { return filterNameEditView_; }

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    ProductFilterViewController();

private:
    void bindViewModel(const FilterViewModelProtocol::Bindings& bindings);
    void bindCommands(const FilterViewModelProtocol::Commands& commands);
    // A set's name offers to update it or save a new one; without a name (none, or "" after a reset) only a new
    // set can be saved.
    void showNameEditor(const std::optional<std::string>& name);
    void dismissNameEditor();
    void updateTagsHeight();
    void showAlert(const std::string& message);

    std::shared_ptr<FilterViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<ProductFilterView> customView_;
    std::shared_ptr<RxCollectionViewDataSource> selectedFilterTagsDS_;
    std::shared_ptr<FilterNameEditView> filterNameEditView_;
    rx::DisposeBag editNameBag_;
};
