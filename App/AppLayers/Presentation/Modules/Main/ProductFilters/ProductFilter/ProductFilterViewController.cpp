/*
 * Connects the filter screen's view to its view model in both directions once the view has loaded.
 * State flows from the bindings into the controls, and taps and edits flow back into the commands.
 * The view model has to be set before the view loads, because viewDidLoad subscribes to it
 * straight away. Screen subscriptions live in one dispose bag and those of the naming pop-up in
 * another, while the controller's own callbacks hold it weakly so that a subscription cannot keep
 * it alive.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewController.h"

#include <chrono>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterScreenParts.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/UICollectionView.h"

std::shared_ptr<ProductFilterViewController> ProductFilterViewController::create() {
    return std::shared_ptr<ProductFilterViewController>(new ProductFilterViewController());
}

// The data source is made here, before any view exists, and is attached to the chip list later by
// bindViewModel. Its cell callback captures nothing, so it adds no reference back to the
// controller.
ProductFilterViewController::ProductFilterViewController()
    : selectedFilterTagsDS_(std::make_shared<RxCollectionViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxCollectionViewDataSource&, uikit::UICollectionView& view, uikit::IndexPath indexPath, const RxCellModel& item) {
              return RxDataSource::dequeueCollectionCell(view, indexPath, *item.model);
          })) {
    selectedFilterTagsDS_->animated = false;
}

ProductFilterViewController::~ProductFilterViewController() {
    // Logged when the last owner lets go; if the line does not appear after the screen closes,
    // something still holds the controller.
    logRelease("ProductFilterViewController");
}

const std::shared_ptr<ProductFilterView>& ProductFilterViewController::customView() {
    // The frame is only a starting size. Since the view is made on demand, a caller may ask for it
    // before loadView, and loadView then installs that same instance.
    if (!customView_) customView_ = ProductFilterView::create(uikit::CGRect{0, 0, 320, 480});
    return customView_;
}

void ProductFilterViewController::loadView() {
    setView(customView());
}

void ProductFilterViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before the first dereference below. Both bind methods run once from here, so a view
    // model set later would not be connected.
    if (!viewModel_) platform::fatal("ProductFilterViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void ProductFilterViewController::bindViewModel(const FilterViewModelProtocol::Bindings& bindings) {
    // These handles need the controller to be owned by a shared pointer already, which is why
    // binding happens after loading and not in the constructor.
    const auto self = sharedAs<uikit::UIViewController>();
    const auto weakSelf = weakAs<ProductFilterViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);

    // Chips and filter controls are bound in one call because the chip list has to be measured
    // again after its content changes. The measuring is handed over as a callback to
    // updateTagsHeight, which does nothing once the controller is gone.
    bindFilterContent(bindings.filterTagCells.asObservable(), bindings.filterItems.asObservable(),
                      FilterContentBinding{.chips = view.cvSelectedFilterTags(),
                                           .chipsDataSource = selectedFilterTagsDS_,
                                           .filters = view.filterView(),
                                           .fitDelay = std::chrono::milliseconds(100),
                                           .fitChips =
                                               [weakSelf] {
                                                   if (const auto controller = weakSelf.lock()) controller->updateTagsHeight();
                                               }},
                      bag_);
    bindings.userSetHint.asObservable().bind(view.tfUserFilter()->tfInput()->configuration.hint).disposed(bag_);
    // compactMap drops a missing name but lets an empty string through. The view model therefore
    // clears this field by sending "", since a null value would leave the old name showing.
    bindings.userSet.asObservable().compactMap().bind(view.tfUserFilter()->tfInput()->input.value).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    bindings.isEnabledApply.asObservable().bind(view.btnApply()->enabledAlphaBinder()).disposed(bag_);
    bindings.isEnabledSavedSet.asObservable().bind(view.btnSave()->enabledAlphaBinder()).disposed(bag_);
    // The value is the applied set's name, and it decides which form of the pop-up opens; nothing
    // is saved at this point.
    bindings.saveFilter.asObservable()
        .subscribe([weakSelf](const std::optional<std::string>& name) {
            if (const auto controller = weakSelf.lock()) controller->showNameEditor(name);
        })
        .disposed(bag_);
    bindings.dismissCreateFilter.asObservable()
        .subscribe([weakSelf](const rx::Unit&) {
            if (const auto controller = weakSelf.lock()) controller->dismissNameEditor();
        })
        .disposed(bag_);
    // When the field sits inside another view, that parent is hidden with it; otherwise the field
    // itself is hidden. The parent is looked up once, here, so moving the field to another parent
    // later would leave this binding on the old one.
    const auto setField = view.tfUserFilter()->superview() ? view.tfUserFilter()->superview() : view.tfUserFilter();
    bindings.isVisibleSelectSet.asObservable()
        .bind(rx::Binder<bool>(setField, [](uikit::UIView& field, bool visible) { field.setHidden(!visible); }))
        .disposed(bag_);
    // Sent after a successful update of a set. The pop-up is told to close before the success
    // message is shown.
    bindings.didEditFilterName.asObservable()
        .subscribe([weakSelf](const rx::Unit&) {
            const auto controller = weakSelf.lock();
            if (!controller) return;
            controller->dismissNameEditor();
            controller->showAlert(LocalizationService::localized("filter_list_apply_success"));
        })
        .disposed(bag_);
    // The message may be sent from a service callback, so delivery is moved to the main scheduler
    // before any interface work.
    bindings.showAlert.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe([weakSelf](const std::string& message) {
            if (const auto controller = weakSelf.lock()) controller->showAlert(message);
        })
        .disposed(bag_);
}

void ProductFilterViewController::bindCommands(const FilterViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    const auto weakView = std::weak_ptr<ProductFilterView>(customView());
    // The map step has a side effect as well as a result: it ends editing, then reads the field's
    // current text for the command. It captures the view weakly, since the subscription starts
    // from a control inside that same view and a strong capture would form a cycle. If the view is
    // already gone, an empty string is sent.
    view.tfUserFilter()->tfInput()->output.startEditing.asObservable()
        .map([weakView](const rx::Unit&) -> std::optional<std::string> {
            const auto root = weakView.lock();
            if (!root) return std::string();
            // The field only opens the saved set list: no keyboard or wheel stays behind.
            root->endEditing(true);
            return root->tfUserFilter()->tfInput()->tfInput()->text();
        })
        .bind(commands.selectSet)
        .disposed(bag_);
    view.filterView()->action().bind(commands.selectFilter).disposed(bag_);
    uikit::tap(view.btnApply()).bind(commands.applyFilter).disposed(bag_);
    uikit::tap(view.btnHeaderReset()->btnAction()).bind(commands.resetAll).disposed(bag_);
    uikit::tap(view.btnSave()).bind(commands.saveFilter).disposed(bag_);
}

void ProductFilterViewController::showNameEditor(const std::optional<std::string>& name) {
    const bool named = name && !name->empty();
    const auto weakSelf = weakAs<ProductFilterViewController>();
    // The leading :: is needed because the member function of the same name would otherwise hide
    // the free one. For a set named "Sale" the editor gets "Sale" and false; for no name, or for
    // "", it gets "" and no flag.
    filterNameEditView_ = ::showNameEditor(
        named ? *name : std::string(), named ? std::optional<bool>(false) : std::nullopt,
        NameEditorWiring{.changeName = viewModel_->commands().changeName,
                         .newName = viewModel_->commands().newName,
                         .networkActivity = viewModel_->bindings().networkActivity.asObservable(),
                         .onDismiss =
                             [weakSelf] {
                                 // The controller owns the pop-up through this pointer, so
                                 // clearing it here releases the pop-up, and a later
                                 // dismissNameEditor finds null and does nothing.
                                 if (const auto controller = weakSelf.lock()) controller->filterNameEditView_.reset();
                             }},
        editNameBag_);
}

void ProductFilterViewController::dismissNameEditor() {
    // Only asks the pop-up to close; the pointer is cleared by the onDismiss callback given in
    // showNameEditor.
    if (filterNameEditView_) filterNameEditView_->dismiss();
}

void ProductFilterViewController::updateTagsHeight() {
    auto& view = *customView();
    fitChipListHeight(*view.cvSelectedFilterTags(), *view.itemsLayout(), view.cvSelectedFilterTagsHeight(), 120);
    // Runs the layout pass now, so the new chip height takes effect at once and not in a later
    // cycle.
    view.layoutIfNeeded();
}

void ProductFilterViewController::showAlert(const std::string& message) {
    // Shows a message with an OK button only; a tap on the background closes it too. No handler is
    // passed to subscribe because nothing follows from closing it.
    VedraAlertController::show(VedraAlertView::Configuration{.title = message,
                                                             .subTitle = std::nullopt,
                                                             .buttonOk = VedraAlertView::OkButtonType::ok(),
                                                             .buttonCancel = std::nullopt,
                                                             .dismissByTapAtBackground = true,
                                                             .dismissOnButtonTap = true})
        .subscribe()
        .disposed(bag_);
}
