/*
 * Declares a table screen whose rows and product count come from a view model held behind its
 * protocol. The object is both the screen's controller and its table's delegate, so row display
 * and height estimates are answered here. Subscriptions collect in one bag, and a map of row
 * heights sits beside the data source.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ListScreens.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

class SubCategoriesWithFilterView;

// The sub-categories a filter matched, titled with the number of products found.
class SubCategoriesWithFilterViewController final : public uikit::UIViewController, public uikit::UITableViewDelegate {
public:
    static std::shared_ptr<SubCategoriesWithFilterViewController> create();
    ~SubCategoriesWithFilterViewController() override;

    const std::shared_ptr<SubCategoriesWithFilterViewModelProtocol>& viewModel() const { return viewModel_; }
    // Stores the pointer and does nothing else: no subscription is made or moved here, so a later
    // swap does not rebind the screen by itself.
    void setViewModel(std::shared_ptr<SubCategoriesWithFilterViewModelProtocol> viewModel) {
        viewModel_ = std::move(viewModel);
    }
    const std::shared_ptr<SubCategoriesWithFilterView>& customView();

    void loadView() override;
    void viewDidLoad() override;

    void willDisplay(uikit::UITableView& tableView, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) override;
    std::optional<uikit::CGFloat> estimatedHeightForRow(uikit::UITableView& tableView, uikit::IndexPath indexPath) override;

protected:
    // Protected, so other code gets its instance from create(), already owned by a shared_ptr.
    SubCategoriesWithFilterViewController();

private:
    void setupUI();
    void bindViewModel(const SubCategoriesWithFilterViewModelProtocol::Bindings& bindings);
    void bindCommands(const rx::PublishRelay<rx::Unit>& resetResult);
    void showProductsCount(std::int64_t count);
    void showActivity(bool active);

    // Members die in reverse order: the data source and the view go first, then the bag ends its
    // subscriptions, and this reference to the view model is dropped last.
    std::shared_ptr<SubCategoriesWithFilterViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<SubCategoriesWithFilterView> customView_;
    RowHeights heightDictionary_;
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
};
