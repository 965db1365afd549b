/*
 * Connects the editor's view with its view model in both directions once the view has loaded.
 * State flows from the bindings into labels, chips, controls and the activity overlay; taps flow
 * into the commands. Deletion takes a detour through a confirmation, and naming runs in a pop-up
 * that reports straight to the view model's commands. The callbacks written here hold the
 * controller weakly, since the controller owns the bags that keep them.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewController.h"

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterScreenParts.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/text/UILabel.h"

std::shared_ptr<EditUserFilterViewController> EditUserFilterViewController::create() {
    return std::shared_ptr<EditUserFilterViewController>(new EditUserFilterViewController());
}

// The data source animates chip changes with a fade and builds each cell from the model its item
// carries, so it needs to know nothing about chips. It captures no controller and can be made
// before the view exists.
EditUserFilterViewController::EditUserFilterViewController()
    : rxDataSource_(std::make_shared<RxCollectionViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxCollectionViewDataSource&, uikit::UICollectionView& view, uikit::IndexPath indexPath, const RxCellModel& item) {
              return RxDataSource::dequeueCollectionCell(view, indexPath, *item.model);
          })) {}

// The log line marks the release of the last strong reference; if it does not appear after the
// editor closes, something still holds the controller.
EditUserFilterViewController::~EditUserFilterViewController() {
    logRelease("EditUserFilterViewController");
}

const std::shared_ptr<EditUserFilterView>& EditUserFilterViewController::customView() {
    if (!customView_) customView_ = EditUserFilterView::create(uikit::CGRect{0, 0, 320, 480});
    return customView_;
}

void EditUserFilterViewController::loadView() {
    setView(customView());
}

// The view model has to be set before the view loads, because its bindings and commands are read
// here once; a view model set later would not be bound.
void EditUserFilterViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("EditUserFilterViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void EditUserFilterViewController::bindViewModel(const EditUserFilterViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto weakSelf = weakAs<EditUserFilterViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);

    // Chips and filter controls are bound together by the shared helper. Its fitChips callback
    // comes back here because the height of the chip list belongs to this screen's view.
    bindFilterContent(bindings.filterTagCells.asObservable(), bindings.filterItems.asObservable(),
                      FilterContentBinding{.chips = view.cvSelectedFilterTags(),
                                           .chipsDataSource = rxDataSource_,
                                           .filters = view.filterView(),
                                           .fitDelay = std::nullopt,
                                           .fitChips =
                                               [weakSelf] {
                                                   if (const auto controller = weakSelf.lock()) controller->updateTagsHeight();
                                               }},
                      bag_);
    // compactMap drops a missing name, so the header keeps its last text instead of being cleared.
    bindings.nameFilter.asObservable()
        .compactMap()
        .bind(rx::Binder<std::string>(view.lblTitleHeaderView(),
                                      [](uikit::UILabel& label, const std::string& name) { label.setText(name); }))
        .disposed(bag_);
    // Comes after a tap on save: the view model answers with the name to start from, and the
    // pop-up opens with both ways of saving.
    bindings.saveFilter.asObservable()
        .subscribe([weakSelf](const std::string& name) {
            if (const auto controller = weakSelf.lock()) controller->showNameEditor(name, false);
        })
        .disposed(bag_);
    bindings.isEnabledApply.asObservable().bind(view.btnSave()->enabledAlphaBinder()).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // Sent once the server has confirmed an update. The naming pop-up goes first, then the success
    // message is shown.
    bindings.didEditFilterName.asObservable()
        .subscribe([weakSelf](const rx::Unit&) {
            const auto controller = weakSelf.lock();
            if (!controller) return;
            controller->dismissNameEditor();
            controller->showSaveSuccess();
        })
        .disposed(bag_);
    // Closes the pop-up without a message: after a rename that is only kept locally, and after a
    // new set was created.
    bindings.dismissEditName.asObservable()
        .subscribe([weakSelf](const rx::Unit&) {
            if (const auto controller = weakSelf.lock()) controller->dismissNameEditor();
        })
        .disposed(bag_);
    // Comes after a tap on the pencil; the pop-up then offers the name alone.
    bindings.editFilterName.asObservable()
        .subscribe([weakSelf](const std::string& name) {
            if (const auto controller = weakSelf.lock()) controller->showNameEditor(name, true);
        })
        .disposed(bag_);
}

void EditUserFilterViewController::bindCommands(const EditUserFilterViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    const auto weakSelf = weakAs<EditUserFilterViewController>();
    view.filterView()->action().bind(commands.selectFilter).disposed(bag_);
    // The one tap that does not go straight to a command: deletion cannot be undone from this
    // screen, so the command is sent from the confirmation instead.
    uikit::tap(view.btnDelete())
        .subscribe([weakSelf](const rx::Unit&) {
            if (const auto controller = weakSelf.lock()) controller->showDeleteConfirmation();
        })
        .disposed(bag_);
    uikit::tap(view.btnHeaderReset()->btnAction()).bind(commands.resetAll).disposed(bag_);
    uikit::tap(view.btnSave()).bind(commands.saveFilter).disposed(bag_);
    uikit::tap(view.imgEditName()).bind(commands.didChangeName).disposed(bag_);
}

// Runs when the chips have changed. The new height is laid out at once, so that the controls below
// move together with the chip list instead of waiting for the next layout pass.
void EditUserFilterViewController::updateTagsHeight() {
    auto& view = *customView();
    fitChipListHeight(*view.cvSelectedFilterTags(), *view.itemsLayout(), view.cvSelectedFilterTagsHeight(), 120);
    view.layoutIfNeeded();
}

// Opens the pop-up and wires its results directly into the commands, so a confirmed name does not
// pass through the controller again. The view model decides whether changeName is a rename or a
// save.
void EditUserFilterViewController::showNameEditor(const std::string& name, bool renameOnly) {
    const auto weakSelf = weakAs<EditUserFilterViewController>();
    const auto closed = viewModel_->commands().nameEditorClosed;
    // The leading :: is needed: without it the name would find this member function and not the
    // shared helper.
    filterNameEditView_ = ::showNameEditor(
        name, renameOnly,
        NameEditorWiring{.changeName = viewModel_->commands().changeName,
                         .newName = viewModel_->commands().newName,
                         .networkActivity = viewModel_->bindings().networkActivity.asObservable(),
                         .onDismiss =
                             [weakSelf, closed] {
                                 // The field is cleared before the closing is reported. The relay
                                 // is captured by itself, so the report goes out even if the
                                 // controller is already gone.
                                 if (const auto controller = weakSelf.lock()) controller->filterNameEditView_.reset();
                                 closed.accept(rx::Unit{});
                             }},
        editNameBag_);
}

// Does nothing when no pop-up is open. The field is not cleared here; the onDismiss callback does
// that, so closing by the customer and closing by code end the same way.
void EditUserFilterViewController::dismissNameEditor() {
    if (filterNameEditView_) filterNameEditView_->dismiss();
}

// Only informs, so it has a single button, a tap beside it closes it too, and the result is
// ignored.
void EditUserFilterViewController::showSaveSuccess() {
    VedraAlertController::show(VedraAlertView::Configuration{
                                   .title = LocalizationService::localized("filter_list_apply_success"),
                                   .subTitle = std::nullopt,
                                   .buttonOk = VedraAlertView::OkButtonType::ok(),
                                   .buttonCancel = std::nullopt,
                                   .dismissByTapAtBackground = true,
                                   .dismissOnButtonTap = true})
        .subscribe()
        .disposed(bag_);
}

// A tap on the background does not close this alert, so the customer has to choose yes or no.
void EditUserFilterViewController::showDeleteConfirmation() {
    const auto weakSelf = weakAs<EditUserFilterViewController>();
    VedraAlertController::show(VedraAlertView::Configuration{
                                   .title = LocalizationService::localized("filter_alertDeleteUserSet_title"),
                                   .subTitle = std::nullopt,
                                   .buttonOk = VedraAlertView::OkButtonType::custom(LocalizationService::localized("common_yes")),
                                   .buttonCancel =
                                       VedraAlertView::CancelButtonType::custom(LocalizationService::localized("common_no")),
                                   .dismissByTapAtBackground = false,
                                   .dismissOnButtonTap = true})
        .subscribe([weakSelf](VedraAlertController::ResultAction action) {
            // Yes arrives as ok; any other result leaves the set untouched. The controller is
            // looked up only now, because it may have been released while the alert was open.
            if (action != VedraAlertController::ResultAction::ok) return;
            const auto controller = weakSelf.lock();
            if (!controller) return;
            if (!controller->viewModel_) platform::fatal("EditUserFilterViewController has no view model");
            controller->viewModel_->commands().deleteFilterSet.accept(rx::Unit{});
        })
        .disposed(bag_);
}
