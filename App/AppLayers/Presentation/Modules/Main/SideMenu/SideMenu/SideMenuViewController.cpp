/*
 * Connects the menu's view to its view model and runs the slide. viewDidLoad() binds the rows and
 * the gestures and parks the panel off screen; the first viewWillAppear() then subscribes to
 * isExpanded_, which starts as true and replays its value, so subscribing is what opens the panel.
 * Taps and swipes only flip that relay. setMenuExpanded() animates towards the new value and, once
 * a slide-out has run to its end, sends close to the view model.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewController.h"

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/views/UIScreen.h"

std::shared_ptr<SideMenuViewController> SideMenuViewController::create() {
    return std::shared_ptr<SideMenuViewController>(new SideMenuViewController());
}

SideMenuViewController::~SideMenuViewController() {
    logRelease("SideMenuViewController");
}

const std::shared_ptr<SideMenuView>& SideMenuViewController::customView() {
    if (!customView_) customView_ = SideMenuView::create();
    return customView_;
}

void SideMenuViewController::loadView() {
    setView(customView());
}

void SideMenuViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("SideMenuViewController has no view model");
    hideBackButtonTitle(*this);
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
    // Parks the panel just past the right edge, for example at 390 on a screen 390 wide, so that
    // the first slide has somewhere to come from.
    customView()->setPanelLeft(uikit::UIScreen::main().bounds().maxX());
}

void SideMenuViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // exchange() sets the flag and returns its old value: false on the first appearance, which
    // goes on to subscribe, and true on later ones, which stop here.
    if (std::exchange(followsExpanded_, true)) return;
    // The subscription lives in bag_, a member of this controller, so a strong capture would make
    // the controller keep itself alive.
    const auto weak = weakAs<SideMenuViewController>();
    isExpanded_.asObservable()
        .subscribe([weak](bool expanded) {
            if (const auto controller = weak.lock()) controller->setMenuExpanded(expanded);
        })
        .disposed(bag_);
}

void SideMenuViewController::bindViewModel(const SideMenuViewModelProtocol::Bindings& bindings) {
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    rxDataSource_ = std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
        });
    // compactMap() drops the nullopt that menuItems holds before the rows are made. The rows then
    // form a single section, so a row's number is its position in the view model's list.
    uikit::bindItems(bindings.menuItems.asObservable().compactMap().map([](const auto& rows) {
        return std::vector{RxSectionModel::makeSingleSection(rows)};
    }),
                     customView()->tvMenu(), rxDataSource_)
        .disposed(bag_);
}

void SideMenuViewController::bindCommands(const SideMenuViewModelProtocol::Commands& commands) {
    const auto& view = customView();
    // Makes row taps arrive in didSelectRow().
    view->tvMenu()->setDelegate(sharedAs<SideMenuViewController>());
    const auto weak = weakAs<SideMenuViewController>();
    const auto toggle = [weak](const auto&) {
        if (const auto controller = weak.lock()) controller->toggleExpanded();
    };
    (void)commands;
    // The close button and the overlay share one handler that flips the state; from the open
    // panel's true it gives false, which starts the slide-out.
    rx::merge(uikit::tap(view->btnClose()), uikit::tap(view->btnOverlay())).subscribe(toggle).disposed(bag_);
    // Together with the list's scrolling, which would otherwise take a sideways drag over the entries for itself.
    const auto alongsideTheList = [](uikit::UISwipeGestureRecognizer&, uikit::GestureRecognizerDelegatePolicy& policy) {
        policy.simultaneousRecognition = [](uikit::UIGestureRecognizer&, uikit::UIGestureRecognizer&) { return true; };
    };
    uikit::whenRecognized(uikit::swipeGesture(view, uikit::UISwipeDirection::right, alongsideTheList))
        .subscribe(toggle)
        .disposed(bag_);
}

void SideMenuViewController::didSelectRow(uikit::UITableView&, uikit::IndexPath indexPath) {
    // Passed on unchecked; the view model ignores a row outside its list.
    viewModel_->commands().selectMenuItem.accept(indexPath);
}

void SideMenuViewController::toggleExpanded() {
    isExpanded_.accept(!isExpanded_.value());
}

void SideMenuViewController::setMenuExpanded(bool expanded) {
    const auto& view = customView();
    // The panel is placed by constraints, so it moves by a layout pass inside the animation; one pass before it
    // fixes where the slide starts (off screen on the first appearance).
    view->layoutIfNeeded();
    // Only the constraint changes here, to 57 for open or the screen's right edge for closed. The
    // panel itself moves in the layout pass below, which must run inside the animation block or
    // the panel would jump.
    view->setPanelLeft(expanded ? SideMenuView::panelLeft : uikit::UIScreen::main().bounds().maxX());
    const std::weak_ptr<SideMenuView> weakView = view;
    const auto weak = weakAs<SideMenuViewController>();
    uikit::UIView::animate(
        0.3,
        [weakView, expanded] {
            // The animation holds the view weakly, so a screen released in the meantime is neither
            // kept alive nor touched.
            const auto view = weakView.lock();
            if (!view) return;
            view->btnOverlay()->setAlpha(expanded ? 0.6 : 0);
            view->layoutIfNeeded();
        },
        [weak, expanded](bool finished) {
            // Opening ends here, and so does a slide-out that was cut short; close is sent only
            // when the panel is really out.
            if (expanded || !finished) return;
            if (const auto controller = weak.lock()) controller->viewModel_->commands().close.accept({});
        });
}
