#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewModelProtocol.h"
#include "Corvel/Contact/Office.h"
#include "platform/rx/DisposeBag.h"

class RequestService;

// The pickup offices, loaded once when the module is built: selectable cards for the list and points for the
// map, in the server's order. The first office is chosen as soon as they arrive; every choice is reported.
class DeliveryAddressListViewModel final : public DeliveryAddressListViewModelProtocol,
                                           public DeliveryAddressListModuleProtocol,
                                           public std::enable_shared_from_this<DeliveryAddressListViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<RequestService> requestService;
    };

    static std::shared_ptr<DeliveryAddressListViewModel> create(Dependencies dependencies);
    ~DeliveryAddressListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit DeliveryAddressListViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    using Cards = std::vector<std::shared_ptr<const SelectionAddressCardCell>>;

    void fetchOffices();
    void applyOffices(const std::vector<corvel::Office>& offices);
    static void appendOffice(const corvel::Office& office, Cards& cards, std::vector<MapObject>& points);
    void selectAddress(int position);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    const rx::BehaviorRelay<std::optional<std::vector<corvel::Office>>> officesRelay_{std::nullopt};
    rx::DisposeBag bag_;
};
