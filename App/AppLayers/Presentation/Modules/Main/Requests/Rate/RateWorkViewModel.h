/*
 * Declares the rating screen's view model, one object with two faces: the controller sees commands
 * and bindings, the flow sees module input and output. Values entering through commands and input
 * are kept in private relays until they are sent.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

// A forward declaration is enough, as this header holds the service only through a shared_ptr.
class RequestService;

// The rating of a completed request with one to five stars and an optional comment. A rating is sent once:
// while it is on its way and after the server has taken it, sending is off.
class RateWorkViewModel final : public RateWorkViewModelProtocol,
                                public RateWorkModuleProtocol,
                                public std::enable_shared_from_this<RateWorkViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<RequestService> requestService;
    };

    // The way to get a working instance, since the constructor subscribes to nothing. The given
    // relay becomes moduleInput().requestId.
    static std::shared_ptr<RateWorkViewModel> create(Dependencies dependencies,
                                                     rx::PublishRelay<std::string> requestId);
    ~RateWorkViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    RateWorkViewModel(Dependencies dependencies, rx::PublishRelay<std::string> requestId)
        : dp(std::move(dependencies)), moduleInput_{.requestId = std::move(requestId)} {}

private:
    void bind();
    void send();
    void didSend();
    void updateSendEnabled();

    // Const fixes which relays these are, not what passes through them; events can still be
    // accepted.
    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    const rx::BehaviorRelay<std::optional<int>> rating_{std::nullopt};
    const rx::BehaviorRelay<std::optional<std::string>> comment_{std::nullopt};
    // Stores the id because the input relay does not keep it. While it is empty, send() returns
    // without a request.
    const rx::BehaviorRelay<std::optional<std::string>> requestId_{std::nullopt};
    // True from the start of a request until its answer, good or bad.
    bool sending_ = false;
    bool sent_ = false;
    // Declared last and so destroyed first: the subscriptions end before the relays and flags they
    // use.
    rx::DisposeBag bag_;
};
