/*
 * Declares the controller of one category level, which is both the screen and the delegate of its
 * table. The expected order is create, setViewModel, then loading the view; the subscriptions made
 * at that point last as long as the controller.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ListScreens.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

// Only pointers to the view are used here, so the forward declaration keeps its header out of this
// one.
class SubCategoriesView;

// A level of the category tree. Rows keep their last shown heights as estimates, so scrolling back stays steady.
class SubCategoriesViewController final : public uikit::UIViewController, public uikit::UITableViewDelegate {
public:
    static std::shared_ptr<SubCategoriesViewController> create();
    ~SubCategoriesViewController() override;

    const std::shared_ptr<SubCategoriesViewModelProtocol>& viewModel() const { return viewModel_; }
    // Call this before the view loads. A view model set later is stored but not bound, since
    // viewDidLoad runs the binding once.
    void setViewModel(std::shared_ptr<SubCategoriesViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Not const, because the first call creates the view.
    const std::shared_ptr<SubCategoriesView>& customView();

    void loadView() override;
    void viewDidLoad() override;

    void willDisplay(uikit::UITableView& tableView, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) override;
    std::optional<uikit::CGFloat> estimatedHeightForRow(uikit::UITableView& tableView, uikit::IndexPath indexPath) override;

protected:
    SubCategoriesViewController();

private:
    void setupUI();
    void bindViewModel(const SubCategoriesViewModelProtocol::Bindings& bindings);
    void bindCommands(const SubCategoriesViewModelProtocol::Commands& commands);
    void showActivity(bool active);

    std::shared_ptr<SubCategoriesViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<SubCategoriesView> customView_;
    RowHeights heightDictionary_;
    // Made in the constructor, then shared by the table and the rows binding.
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
};
