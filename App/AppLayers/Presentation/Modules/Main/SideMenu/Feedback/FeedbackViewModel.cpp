/*
 * Holds the state of the feedback form and carries out its commands. Edits are copied from the
 * command relays into the binding relays, and a change of address, message or channel there runs
 * the validation that switches Send on or off. The address starts from the signed-in account and
 * returns to it when the field is left empty. Sending creates a question on the server, while
 * choosing the phone channel looks up the offices of the selected region.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Common/Extensions/RegexMatch.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Rx.h"

// The wiring needs weak_from_this, which works only once a shared_ptr owns the object, so it
// cannot move into the constructor. The commands are bound first, so validation is already
// listening when setupBindings fills in the channel and the address.
std::shared_ptr<FeedbackViewModel> FeedbackViewModel::create(Dependencies dependencies) {
    std::shared_ptr<FeedbackViewModel> viewModel(new FeedbackViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

FeedbackViewModel::~FeedbackViewModel() {
    logRelease("FeedbackViewModel");
}

// The pattern is anchored at both ends, so spaces or a line break around the address make it
// invalid. A last part of one letter such as ".c" is refused, while ".co" passes.
bool FeedbackViewModel::isValidEmail(const std::string& email) {
    return matchesRegex(email, R"(\A(?:[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,64})\z)");
}

void FeedbackViewModel::bindCommands() {
    const std::weak_ptr<FeedbackViewModel> weak = weak_from_this();
    // One generic lambda serves relays of different types: it ignores the value it receives, and
    // validate reads the current state afresh.
    const auto validating = [weak](const auto&) {
        if (const auto self = weak.lock()) self->validate();
    };
    bindings_.email.asObservable().subscribe(validating).disposed(bag_);
    bindings_.comment.asObservable().subscribe(validating).disposed(bag_);
    bindings_.typeCommunication.asObservable().subscribe(validating).disposed(bag_);

    commands_.changeComment.asObservable()
        .map([](const std::string& text) { return std::optional<std::string>(text); })
        .bind(bindings_.comment)
        .disposed(bag_);
    // Every text, the empty one too: a cleared address must not leave Send enabled.
    commands_.changeEmail.asObservable()
        .map([](const std::string& text) { return std::optional<std::string>(text); })
        .bind(bindings_.email)
        .disposed(bag_);
    // Leaving the field empty puts the account's address back. With no account address known,
    // accountEmail_ is still an empty string, so the field stays empty and Send stays disabled.
    commands_.endChangeEmail.asObservable()
        .subscribe([weak](const std::string& text) {
            const auto self = weak.lock();
            if (self && text.empty()) self->bindings_.email.accept(self->accountEmail_.value());
        })
        .disposed(bag_);
    commands_.changeTypeCommunication.asObservable()
        .subscribe([weak](int index) {
            const auto self = weak.lock();
            // Only 0 (email) and 1 (phone) name a channel. Any other index is dropped before the
            // cast, so the relay never holds a value outside the enum.
            if (!self || (index != 0 && index != 1)) return;
            self->bindings_.typeCommunication.accept(static_cast<TypeCommunication>(index));
            if (index == 1) self->loadPhoneContacts();
        })
        .disposed(bag_);
    commands_.send.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->send();
        })
        .disposed(bag_);
    // This command comes from the office rows: phoneRows_ is constructed with the callNumber
    // relay.
    commands_.callNumber.asObservable()
        .subscribe([weak](const std::string& phone) {
            if (const auto self = weak.lock()) self->dp.ovroService->call(phone);
        })
        .disposed(bag_);
}

// The order of the two items must match TypeCommunication, since the index of a chosen item is
// cast straight to it: email first, phone second.
void FeedbackViewModel::setupBindings() {
    bindings_.radioGroupItems.accept(std::vector<RadioGroupView::Item>{
        {.title = LocalizationService::localized("feedback_typeCommunication_email_title"), .enabled = true},
        {.title = LocalizationService::localized("feedback_typeCommunication_phone_title"), .enabled = true}});
    bindings_.typeCommunication.accept(TypeCommunication::email);
    // An account without an address is skipped, so the last known one stays in accountEmail_. From
    // there it goes on into the form and also serves as the fallback when the field is left empty.
    dp.accountService->accountRelay.asObservable()
        .compactMap([](const std::optional<corvel::Account>& account) { return account ? account->email : std::nullopt; })
        .bind(accountEmail_)
        .disposed(bag_);
    accountEmail_.asObservable()
        .map([](const std::string& email) { return std::optional<std::string>(email); })
        .bind(bindings_.email)
        .disposed(bag_);
}

// Send needs the email channel, a valid address and a message of at least one character, all at
// once. With a valid address and the message "Hi" it is enabled; switching to phone disables it,
// and switching back enables it again. Before a channel is set, the button's state is left as it
// was.
void FeedbackViewModel::validate() {
    const auto channel = bindings_.typeCommunication.value();
    if (!channel) return;
    const auto& email = bindings_.email.value();
    const auto& comment = bindings_.comment.value();
    bindings_.isEnableSendButton.accept(*channel == TypeCommunication::email && email && isValidEmail(*email) &&
                                        comment && !comment->empty());
}

void FeedbackViewModel::send() {
    // A second tap while the first message is on its way sends nothing.
    if (sending_) return;
    // Set before the request is subscribed to, so a result delivered at once still finds the flag
    // raised and clears it. Both outcomes must clear it, or no further message could be sent.
    sending_ = true;
    bindings_.networkActivity.accept(true);
    const corvel::CreateQuestionParams params{.orderId = moduleInput_.orderId.value(),
                                              .question = bindings_.comment.value().value_or(""),
                                              .email = bindings_.email.value()};
    const std::weak_ptr<FeedbackViewModel> weak = weak_from_this();
    dp.requestService->createQuestion(params)
        .subscribe(
            [weak] {
                const auto self = weak.lock();
                if (!self) return;
                self->sending_ = false;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.showAlert.accept(LocalizationService::localized("feedback_alertSuccess_title"));
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->sending_ = false;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

// Reads the contacts and the region as they are now, without following later changes; each choice
// of the phone channel reads them again. With region id 7 and contacts 3 and 7, the offices of the
// second are shown. When the contacts, the region or a match is missing, it returns early and the
// earlier list stays.
void FeedbackViewModel::loadPhoneContacts() {
    const auto contacts = dp.globalSettings->contactsRelay.value().value_or(std::vector<corvel::Contact>{});
    const auto region = dp.accountService->selectedRegionRelay.value();
    if (!region) return;
    const auto contact = std::find_if(contacts.begin(), contacts.end(),
                                      [&](const corvel::Contact& candidate) { return candidate.id == region->id; });
    if (contact == contacts.end()) return;
    bindings_.contacts.accept(phoneRows_.make(contact->offices));
}
