/*
 * Keeps the chosen rating, the comment and the request id, and sends them once as a rating
 * request. bind() stores each input in a value relay, and send() reads the latest values when the
 * button is tapped. Two flags, sending_ and sent_, decide with the rating whether sending is on,
 * so updateSendEnabled() has to run after a change to either. Success ends in the alert and the
 * finish output, failure in the error binding.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewModel.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Common/Extensions/ReleaseLog.h"

std::shared_ptr<RateWorkViewModel> RateWorkViewModel::create(Dependencies dependencies,
                                                             rx::PublishRelay<std::string> requestId) {
    std::shared_ptr<RateWorkViewModel> viewModel(new RateWorkViewModel(std::move(dependencies), std::move(requestId)));
    // Done here and not in the constructor, because weak_from_this() gives an empty pointer until
    // a shared_ptr owns the object.
    viewModel->bind();
    return viewModel;
}

RateWorkViewModel::~RateWorkViewModel() {
    logRelease("RateWorkViewModel");
}

void RateWorkViewModel::bind() {
    // Wrapped in an optional so that "not given yet" stays distinct from an empty string; the
    // comment below is treated likewise.
    moduleInput_.requestId.asObservable()
        .map([](const std::string& id) { return std::optional<std::string>(id); })
        .bind(requestId_)
        .disposed(bag_);
    commands_.changeComment.asObservable()
        .map([](const std::string& text) { return std::optional<std::string>(text); })
        .bind(comment_)
        .disposed(bag_);
    commands_.changeRate.asObservable()
        .map([](int rating) { return std::optional<int>(rating); })
        .bind(rating_)
        .disposed(bag_);
    commands_.send.asObservable()
        .subscribe([weakSelf = weak_from_this()](const rx::Unit&) {
            if (const auto self = weakSelf.lock()) self->send();
        })
        .disposed(bag_);
    rating_.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](int) {
            if (const auto self = weakSelf.lock()) self->updateSendEnabled();
        })
        .disposed(bag_);
}

void RateWorkViewModel::updateSendEnabled() {
    const auto& rating = rating_.value();
    // With 4 stars and nothing sent this is true; it turns false with 0 stars, during the request
    // and after success.
    bindings_.isEnabledSend.accept(rating && *rating > 0 && !sending_ && !sent_);
}

void RateWorkViewModel::send() {
    const auto rating = rating_.value();
    const auto requestId = requestId_.value();
    // A second tap before the answer, or after the server took the rating, would rate the request again.
    if (!rating || !requestId || sending_ || sent_) return;
    // Set before the request starts, so the button is already off and an immediate answer would
    // find the state in order.
    sending_ = true;
    updateSendEnabled();
    bindings_.networkActivity.accept(true);
    dp.requestService->sendRateRequest({.requestId = *requestId, .rating = *rating, .comment = comment_.value()})
        .subscribe(
            [weakSelf = weak_from_this()] {
                if (const auto self = weakSelf.lock()) self->didSend();
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                // sent_ stays false, so the button comes back on and the same rating and comment
                // can be sent again.
                self->sending_ = false;
                self->updateSendEnabled();
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

void RateWorkViewModel::didSend() {
    sending_ = false;
    // Set before updateSendEnabled(), or the button would come on again for a moment. It is not
    // cleared afterwards, so this model sends no second rating.
    sent_ = true;
    updateSendEnabled();
    bindings_.networkActivity.accept(false);
    bindings_.showAlert.accept(LocalizationService::localized("rateRequest_successSendAlert_title"));
    // Comes last, so the alert has been asked for before the flow hears that the screen is done.
    moduleOutput_.finish.accept(rx::Unit{});
}
