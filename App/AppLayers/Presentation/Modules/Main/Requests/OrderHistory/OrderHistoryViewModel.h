/*
 * Declares one object with two faces: the flow writes orders through the module protocol, and the
 * controller reads finished blocks through the view model protocol. The relays between them are
 * held as const members, so they can be fed but not replaced while subscriptions depend on them.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

// The change history of a request's orders, one block per order in the order received.
class OrderHistoryViewModel final : public OrderHistoryViewModelProtocol,
                                    public OrderHistoryModuleProtocol,
                                    public std::enable_shared_from_this<OrderHistoryViewModel> {
public:
    struct Dependencies {};

    static std::shared_ptr<OrderHistoryViewModel> create(rx::PublishRelay<std::vector<corvel::HistoryOrder>> history);
    ~OrderHistoryViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp{};

protected:
    // Protected so that outside code goes through create(), which also binds; an object built
    // without that would ignore its input.
    explicit OrderHistoryViewModel(rx::PublishRelay<std::vector<corvel::HistoryOrder>> history)
        : moduleInput_{.history = std::move(history)} {}

private:
    void bind();
    void apply(const std::vector<corvel::HistoryOrder>& orders);

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // An empty optional means that nothing has arrived yet. It differs from an empty list, which
    // is a real value and clears the screen.
    const rx::BehaviorRelay<std::optional<std::vector<corvel::HistoryOrder>>> historyOrder_{std::nullopt};
    // Holds the subscriptions made in bind(), which end together with the view model.
    rx::DisposeBag bag_;
};
