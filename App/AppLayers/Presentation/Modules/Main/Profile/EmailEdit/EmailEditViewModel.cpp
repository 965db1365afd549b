/*
 * Checks the typed address and asks the server to begin the change. Each value of the e-mail
 * command updates the next button, while a next command picks up the latest address, checks it
 * again and starts the request. The answer leaves through done, an error through the bindings.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/Common/Extensions/RegexMatch.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "platform/rx/Rx.h"

std::shared_ptr<EmailEditViewModel> EmailEditViewModel::create(Dependencies dependencies) {
    std::shared_ptr<EmailEditViewModel> viewModel(new EmailEditViewModel(std::move(dependencies)));
    // Binding waits until the shared pointer exists: in the constructor weak_from_this() would be
    // empty, and a tap on next would do nothing.
    viewModel->bindCommands();
    return viewModel;
}

EmailEditViewModel::~EmailEditViewModel() {
    logRelease("EmailEditViewModel");
}

bool EmailEditViewModel::validateEmail(std::string_view text) {
    // Anchored at the very start and end of the text: no line break may trail the address.
    return matchesRegex(text, R"(\A[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,64}\z)");
}

void EmailEditViewModel::bindCommands() {
    commands_.cancel.asObservable().bind(moduleOutput_.cancel).disposed(bag_);
    commands_.email.asObservable()
        .map([](const std::string& text) { return validateEmail(text); })
        .bind(bindings_.btnNextEnabled)
        .disposed(bag_);
    // A tap before any text has come in yields nothing, since withLatestFrom has no address to
    // pair it with.
    commands_.next.asObservable()
        .withLatestFrom(commands_.email.asObservable())
        .filter([](const std::string& email) { return validateEmail(email); })
        .subscribe([weak = weak_from_this()](const std::string& email) {
            if (const auto self = weak.lock()) self->startChangingEmail(email);
        })
        .disposed(bag_);
}

void EmailEditViewModel::startChangingEmail(const std::string& email) {
    // Sent before subscribing, so that an immediate answer cannot have its false overwritten by
    // this true.
    bindings_.networkActivity.accept(true);
    const corvel::StartChangingAccountEmailParams params{.newEmail = email};
    // The subscription is kept in bag_, a member, so a strong pointer in the handlers would let
    // the running request keep the view model alive.
    const std::weak_ptr<EmailEditViewModel> weak = weak_from_this();
    dp.accountService->accountAPI()->startChangingAccountEmail(params)
        .subscribe(
            [weak, params](const corvel::SessionInfo& session) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->moduleOutput_.done.accept({params, session});
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}
