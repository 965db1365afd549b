#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class EditUserFilterView;
class FilterNameEditView;

// The saved set editor's controller: sends the customer's actions to the view model, shows its state, runs the
// naming pop-up, the delete confirmation and the success message.
class EditUserFilterViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<EditUserFilterViewController> create();
    ~EditUserFilterViewController() override;

    const std::shared_ptr<EditUserFilterViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<EditUserFilterViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<EditUserFilterView>& customView();
    const std::shared_ptr<FilterNameEditView>& filterNameEditView() const { return filterNameEditView_; }

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    EditUserFilterViewController();

private:
    void bindViewModel(const EditUserFilterViewModelProtocol::Bindings& bindings);
    void bindCommands(const EditUserFilterViewModelProtocol::Commands& commands);
    void updateTagsHeight();
    // With tabs to update the set or save a new one, or (`renameOnly`) the name alone.
    void showNameEditor(const std::string& name, bool renameOnly);
    void dismissNameEditor();
    void showSaveSuccess();
    void showDeleteConfirmation();

    std::shared_ptr<EditUserFilterViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    rx::DisposeBag editNameBag_;
    std::shared_ptr<EditUserFilterView> customView_;
    std::shared_ptr<RxCollectionViewDataSource> rxDataSource_;
    std::shared_ptr<FilterNameEditView> filterNameEditView_;
};
