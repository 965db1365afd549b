#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewModelProtocol.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

class SideMenuView;

// The side menu's screen: slides its panel in when it first appears and out again on the close button, a tap
// beside the panel or a swipe to the right; only a completed slide-out closes the menu.
class SideMenuViewController final : public uikit::UIViewController, public uikit::UITableViewDelegate {
public:
    static std::shared_ptr<SideMenuViewController> create();
    ~SideMenuViewController() override;

    void setViewModel(std::shared_ptr<SideMenuViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<SideMenuView>& customView();
    // Whether the panel is open or on its way in.
    const rx::BehaviorRelay<bool>& isExpanded() const { return isExpanded_; }

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A tapped entry goes to the view model.
    void didSelectRow(uikit::UITableView& tableView, uikit::IndexPath indexPath) override;

protected:
    SideMenuViewController() = default;

private:
    void bindViewModel(const SideMenuViewModelProtocol::Bindings& bindings);
    void bindCommands(const SideMenuViewModelProtocol::Commands& commands);
    void toggleExpanded();
    void setMenuExpanded(bool expanded);

    std::shared_ptr<SideMenuViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<SideMenuView> customView_;
    const rx::BehaviorRelay<bool> isExpanded_{true};
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
    // The panel follows `isExpanded` from the first appearance on; binding it again on a later appearance would run
    // every slide once per binding and close the menu several times.
    bool followsExpanded_ = false;
};
