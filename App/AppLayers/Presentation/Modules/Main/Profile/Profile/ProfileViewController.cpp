/*
 * Ties the profile screen's views to its view model in both directions and keeps the edited field
 * visible above the keyboard. When the view loads, the view model's relays are bound into labels,
 * fields and hidden flags first, then taps and typed text are bound back into its commands, and
 * keyboard tracking starts last. The view model has to be set before that, since the bindings are
 * taken from it directly. Subscriptions are kept in one bag that ends with the controller, so the
 * closures hold the controller weakly. Logout and account deletion pass through a confirmation
 * alert before their command is sent.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewController.h"

#include <algorithm>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/input/UIResponder.h"
#include "platform/uikit/views/UIScreen.h"

using Field = ProfileViewModelProtocol::EditableField;
using UserData = ProfileViewModelProtocol::UserData;

// The constructor is protected, which std::make_shared could not reach, so the object is made with
// new inside a member function. It has to be owned by a shared_ptr because the bindings ask for
// shared and weak handles to it.
std::shared_ptr<ProfileViewController> ProfileViewController::create() {
    return std::shared_ptr<ProfileViewController>(new ProfileViewController());
}

ProfileViewController::~ProfileViewController() {
    logRelease("ProfileViewController");
}

// The frame given here is a starting size. loadView makes this same instance the controller's root
// view, so the other methods reach the views on screen through this call.
const std::shared_ptr<ProfileView>& ProfileViewController::customView() {
    if (!customView_) customView_ = ProfileView::create({0, 0, 320, 480});
    return customView_;
}

void ProfileViewController::loadView() {
    setView(customView());
}

void ProfileViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Stopping here gives a clear message; the next lines dereference the view model without a
    // further check.
    if (!viewModel_) platform::fatal("ProfileViewController has no view model");
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
    bindKeyboard();
}

void ProfileViewController::setupUI() {
    const auto& view = *customView();
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // The constraint is dereferenced on the next line, where the header is tied to the list's
    // scrolling, so a missing one has to stop the program first.
    if (!view.headerTop()) platform::fatal("ProfileView has no header top constraint");
    view.headerView()->observeScroll(view.scrollView(), *view.headerTop());
    view.btnSave()->setInternalView(view.itemsStack());
    setTitle(LocalizationService::localized("profile_title"));
}

void ProfileViewController::bindViewModel(const ProfileViewModelProtocol::Bindings& bindings) {
    // Handed to the error and activity bindings, which show their results on this controller
    // rather than on a single view.
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    // Some relays tell when a view is wanted while the binding sets whether it is hidden:
    // hasChanges true has to become hidden false for the save button to appear.
    const auto negated = [](bool value) { return !value; };
    // Builds a mapper for one name, chosen by member pointer. Both levels may be absent: no data
    // yet and a name that is not given each become an empty text, so a first name of Anna without
    // a patronymic fills the fields with "Anna" and "".
    const auto name = [](std::optional<std::string> UserData::*field) {
        return [field](const std::optional<UserData>& data) {
            return data ? ((*data).*field).value_or(std::string()) : std::string();
        };
    };
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    bindings.isSaving.asObservable().bind(view.btnSave()->activityBinding()).disposed(bag_);
    bindings.hasChanges.asObservable().map(negated).bind(uikit::hiddenBinding(view.wrapBtnSave())).disposed(bag_);
    bindings.contract.asObservable().bind(view.contractInfo()->contractBinder()).disposed(bag_);
    // The contract relay feeds two views: the info block takes the whole optional contract, while
    // this row needs a text and so falls back to a localized one when there is no contract.
    bindings.contract.asObservable()
        .map([](const std::optional<corvel::Contract>& contract) {
            return contract ? contract->title : LocalizationService::localized("products_list_no_contract");
        })
        .bind(rx::Binder<std::string>(view.contractView(),
                                      [](DisclosureCellView& row, const std::string& title) { row.setTitle(title); }))
        .disposed(bag_);
    bindings.region.asObservable()
        .bind(rx::Binder<std::string>(view.regionView(),
                                      [](DisclosureCellView& row, const std::string& title) { row.setTitle(title); }))
        .disposed(bag_);
    bindings.phone.asObservable().observeOn(rx::Scheduler::main()).bind(view.tfPhone()->input.value).disposed(bag_);
    bindings.email.asObservable().observeOn(rx::Scheduler::main()).bind(view.tfEmail()->input.value).disposed(bag_);
    // One main-thread stream serves the three name fields, each taking its own part of the same
    // value.
    const auto names = bindings.userDataChanges.asObservable().observeOn(rx::Scheduler::main());
    names.map(name(&UserData::firstName)).bind(view.tfFirstName()->input.value).disposed(bag_);
    names.map(name(&UserData::lastName)).bind(view.tfLastName()->input.value).disposed(bag_);
    names.map(name(&UserData::patronomycName)).bind(view.tfPatronomycName()->input.value).disposed(bag_);
    // The phone field is left out, so the editable flag never touches it. The e-mail field is in
    // the list although its text is not edited here, because starting to edit it is what leads to
    // the e-mail change in bindCommands.
    for (const auto& field : {view.tfEmail(), view.tfFirstName(), view.tfLastName(), view.tfPatronomycName()})
        bindings.editable.asObservable().observeOn(rx::Scheduler::main()).bind(field->configuration.enabled).disposed(bag_);
    bindings.isTesterMode.asObservable().map(negated).bind(uikit::hiddenBinding(view.wrapModeTesterView())).disposed(bag_);
    const auto tester = view.testerModeView();
    // This relay and the countries relay start with no value; compactMap drops that, so the tester
    // block is called with real data alone.
    bindings.currentCountryTesterMode.asObservable()
        .compactMap()
        .bind(rx::Binder<TesterCountryItem>(tester, [](ProfileTestModeView& block, const TesterCountryItem& item) {
            block.setCurrentCountry(item);
        }))
        .disposed(bag_);
    bindings.countries.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<TesterCountryItem>>(
            tester, [](ProfileTestModeView& block, const std::vector<TesterCountryItem>& items) { block.setItems(items); }))
        .disposed(bag_);
    // Bound without negation, unlike the wrappers above: this relay already says whether the
    // button is hidden.
    bindings.isHiddenChangePassword.asObservable().bind(uikit::hiddenBinding(view.wrapBtnRecoveryPassword())).disposed(bag_);
    // The view model never turns the custom setting on, so the block starts inactive; kept so a future setting
    // applies its mode as the switch would.
    rx::combineLatest(bindings.isCustomSettingTesterMode.asObservable(), bindings.isTesterMode.asObservable())
        .bind(rx::Binder<std::tuple<bool, bool>>(tester, [](ProfileTestModeView& block, const std::tuple<bool, bool>& pair) {
            const auto& [customSetting, testerMode] = pair;
            if (customSetting) block.applyMode(testerMode);
        }))
        .disposed(bag_);
}

void ProfileViewController::bindCommands(const ProfileViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    // The bag belongs to the controller and owns these closures. A strong handle inside them would
    // form a cycle and the controller would never be released.
    const std::weak_ptr<ProfileViewController> weak = weakAs<ProfileViewController>();
    uikit::tap(view.btnLogout())
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->confirmLogout();
        })
        .disposed(bag_);
    uikit::tap(view.btnDeleteAccount())
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->confirmDeleteAccount();
        })
        .disposed(bag_);
    // Tags the text of an input with the field it belongs to, so the three name inputs share one
    // command. For example, typing "Lee" in the last name sends the pair lastName and "Lee". The
    // commands are captured by reference, which holds because the lambda is used only within this
    // method; the field is captured by value since its inner closure lives on in the subscription.
    const auto edits = [&commands](const TextInputView& input, Field field) {
        return input.output.value.asObservable()
            .map([field](const std::string& text) { return std::pair<Field, std::string>(field, text); })
            .bind(commands.fieldChange);
    };
    edits(*view.tfFirstName(), Field::firstName).disposed(bag_);
    edits(*view.tfLastName(), Field::lastName).disposed(bag_);
    edits(*view.tfPatronomycName(), Field::patronomycName).disposed(bag_);
    uikit::tap(view.btnSave()).bind(commands.saveChanges).disposed(bag_);
    // The info block's button and the contract row's button below lead to the same command, so
    // either view opens the contract choice.
    uikit::tap(view.contractInfo()->btnAction()).bind(commands.selectContract).disposed(bag_);
    uikit::tap(view.contractView()->btnAction()).bind(commands.selectContract).disposed(bag_);
    uikit::tap(view.regionView()->btnAction()).bind(commands.selectRegion).disposed(bag_);
    // The e-mail field only leads to the e-mail change; it is never edited in place.
    view.tfEmail()->output.startEditing.asObservable()
        .subscribe([weak, changeEmail = commands.changeEmail](rx::Unit) {
            // Ends editing before the command goes out, so the field gives up the focus before the
            // e-mail change is asked for.
            if (const auto self = weak.lock()) self->customView()->endEditing(true);
            changeEmail.accept(rx::Unit{});
        })
        .disposed(bag_);
    uikit::tap(view.btnRecoveryPassword()).bind(commands.changePassword).disposed(bag_);
    uikit::isOn(view.testerModeView()->swMode()).bind(commands.customChangeTesterMode).disposed(bag_);
    view.testerModeView()->selectedCountryItem.asObservable().bind(commands.selectRegionTesterMode).disposed(bag_);
}

void ProfileViewController::bindKeyboard() {
    // The screen moves its list's bottom with the keyboard, which the app-wide lifting would undo.
    uikit::KeyboardAvoidance::setFollowsKeyboardItself(*customView());
    const auto weak = weakAs<ProfileViewController>();
    // Shared by both height streams below, so a new keyboard and a keyboard that stays up for
    // another field run the same steps.
    const auto apply = [weak](uikit::CGFloat height) {
        if (const auto self = weak.lock()) self->applyKeyboardHeight(height);
    };
    uikit::keyboardVisibleHeight().observeOn(rx::Scheduler::main()).subscribe(apply).disposed(bag_);
    // Announced again when the focus moves to another field while the keyboard stays up.
    uikit::keyboardWillShowHeight().observeOn(rx::Scheduler::main()).subscribe(apply).disposed(bag_);
    // The save button coming or going changes the list's height.
    viewModel_->bindings()
        .hasChanges.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe([weak](bool) {
            // Only the scroll position is corrected here; the inset depends on the keyboard and
            // the frame, not on the save button.
            if (const auto self = weak.lock()) self->keepEditedFieldInSight();
        })
        .disposed(bag_);
}

// Turns the keyboard's height, measured from the bottom of the screen, into an inset within this
// view. With a screen 800 high, a view 700 high and a keyboard of 300, the part below the view is
// 100 and the inset 200. A height of 0 is handled apart, since the same sum would give -100 for a
// hidden keyboard.
void ProfileViewController::applyKeyboardHeight(uikit::CGFloat height) {
    auto& view = *customView();
    // The keyboard covers the screen's bottom; only the part over this view (not over a tab bar below it) counts.
    const uikit::CGFloat inset =
        height > 0 ? height - (uikit::UIScreen::main().bounds().size.height - view.frame().size.height) : 0;
    if (auto bottom = view.mainStackBottom()) bottom->updateInset(inset);
    view.setNeedsLayout();
    // Layout has to be finished here, because the next call measures the field and the list's
    // bottom where the new inset has put them.
    view.layoutIfNeeded();
    keepEditedFieldInSight();
}

void ProfileViewController::keepEditedFieldInSight() {
    auto& view = *customView();
    const auto& list = view.scrollView();
    // The first responder may be any object in the app or none at all. The cast drops one that is
    // not a view, and the next check drops a field outside this list.
    const auto field = std::dynamic_pointer_cast<uikit::UIView>(uikit::UIResponder::currentFirstResponder());
    if (!field || !field->isDescendant(*list) || !uikit::Keyboard::shared().isVisible()) return;
    // Settles pending layout, such as the save button just shown or hidden, before anything is
    // measured.
    view.layoutIfNeeded();
    const auto& header = *view.headerView();
    // The field and the list's bottom are both converted into the root view's coordinates, the
    // only way they can be compared with each other and with the header's frame.
    const uikit::CGRect shown = field->convert(field->bounds(), &view);
    const uikit::CGFloat listBottom = list->convert(list->bounds(), &view).maxY();
    const uikit::CGFloat distance = uikit::KeyboardAvoidance::keyboardDistance(*field);
    uikit::CGFloat delta = 0;
    // The lower edge is tested first and wins if both edges are out of sight. With the field
    // ending at 560, a distance of 10 and the list ending at 500, delta is 70 and the list scrolls
    // on by 70. In the other branch delta is negative: a header whose bottom is at 60 with an
    // offset of -40 ends at 100 when whole, so a field starting at 50 gives -50.
    if (shown.maxY() + distance > listBottom) {
        delta = shown.maxY() + distance - listBottom;
    } else if (shown.minY() < header.frame().maxY()) {
        // The header comes back down as the list does: the field has to clear the header shown whole.
        delta = shown.minY() - (header.frame().maxY() - header.headerOffset());
    }
    // A field already in sight leaves the list where the user scrolled it.
    if (delta == 0) return;
    uikit::CGPoint offset = list->contentOffset();
    // Near either end of the list the full delta may not be available; clamping stops at the last
    // valid position instead of scrolling past the content.
    offset.y = std::clamp(offset.y + delta, list->minimumContentOffset().y, list->maximumContentOffset().y);
    list->setContentOffset(offset, false);
    view.layoutIfNeeded();
}

// The alert yields a stream of results; anything but ok is filtered out, so cancelling sends
// nothing. The command relay is captured by copy, so the closure does not rely on the caller's
// reference staying valid while the alert is open.
void ProfileViewController::confirm(const char* questionKey, const rx::PublishRelay<rx::Unit>& command) {
    VedraAlertController::show({.title = LocalizationService::localized(questionKey),
                                .subTitle = std::nullopt,
                                .buttonOk = VedraAlertView::OkButtonType::yes(),
                                .buttonCancel = VedraAlertView::CancelButtonType::cancel(),
                                .contentView = nullptr,
                                .dismissByTapAtBackground = true,
                                .dismissOnButtonTap = true})
        .filter([](VedraAlertController::ResultAction action) { return action == VedraAlertController::ResultAction::ok; })
        .subscribe([command](VedraAlertController::ResultAction) { command.accept(rx::Unit{}); })
        .disposed(bag_);
}

void ProfileViewController::confirmLogout() {
    confirm("profile_logoutConfirm", viewModel_->commands().logout);
}

// Deletion is sent as the blockAccount command. The view model signs out once the server has
// accepted it; a refusal shows the error and leaves the customer signed in.
void ProfileViewController::confirmDeleteAccount() {
    confirm("profile_deleteAccountConfirm", viewModel_->commands().blockAccount);
}
