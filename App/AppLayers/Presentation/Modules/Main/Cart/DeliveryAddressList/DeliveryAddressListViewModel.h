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
// map, in the server's order. When they arrive the office chosen before is marked; without one, the first office
// is chosen and reported. Every choice of the customer is reported.
class DeliveryAddressListViewModel final : public DeliveryAddressListViewModelProtocol,
                                           public DeliveryAddressListModuleProtocol,
                                           public std::enable_shared_from_this<DeliveryAddressListViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<RequestService> requestService;
    };

    static std::shared_ptr<DeliveryAddressListViewModel> create(Dependencies dependencies, ModuleInput moduleInput = {});
    ~DeliveryAddressListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    DeliveryAddressListViewModel(Dependencies dependencies, ModuleInput moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    using Cards = std::vector<std::shared_ptr<const SelectionAddressCardCell>>;

    void fetchOffices();
    void applyOffices(const std::vector<corvel::Office>& offices);
    static void appendOffice(const corvel::Office& office, Cards& cards, std::vector<MapObject>& points);
    // Marks the card at `position`, shows its office and, when `report`, hands the office on.
    void selectAddress(int position, bool report = true);

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    const rx::BehaviorRelay<std::optional<std::vector<corvel::Office>>> officesRelay_{std::nullopt};
    rx::DisposeBag bag_;
};
