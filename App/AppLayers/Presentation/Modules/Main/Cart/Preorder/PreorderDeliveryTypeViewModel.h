#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewModelProtocol.h"
#include "Corvel/API/APIParams/Request/CreateRequestParams.h"
#include "Corvel/Request/RequestModel.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class CartService;
class RequestService;

// The last step between the cart and a request: pickup at an office or delivery to an address with a comment.
// One request is created from the cart the server holds, under the stored contract; a success empties the shared
// cart and offers the request list or the catalogue, and the answer 409 (the cart can no longer be ordered) ends
// the pre-order. The back end places a pickup request at an office, so pickup needs an office chosen on the map.
class PreorderDeliveryTypeViewModel final : public PreorderDeliveryTypeViewModelProtocol,
                                            public PreorderDeliveryTypeModuleProtocol,
                                            public std::enable_shared_from_this<PreorderDeliveryTypeViewModel> {
public:
    enum class SegmentMenu { pickup = 0, toAddress = 1, unknown = -1 };
    struct Dependencies {
        std::shared_ptr<RequestService> requestService;
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<PreorderDeliveryTypeViewModel> create(Dependencies dependencies,
                                                                 std::shared_ptr<ModuleInput> moduleInput);
    ~PreorderDeliveryTypeViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return *moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

    // The case for a tab position; none for any other integer.
    static std::optional<SegmentMenu> segmentMenu(int position);

protected:
    PreorderDeliveryTypeViewModel(Dependencies dependencies, std::shared_ptr<ModuleInput> moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    void bindCommands();
    void bindModuleInput();
    void applyOffice(const corvel::Office& office);
    void updateRequestOrderEnabled();
    void requestOrder();
    void createRequest(const corvel::CreateRequestParams& params);
    void handleRequestCreated(const corvel::RequestModel& request);
    void handleRequestError(const rx::Error& error);
    void handleConflict(const rx::Error& error);
    std::optional<std::string> currentContractId() const;

    const std::shared_ptr<ModuleInput> moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    SegmentMenu selectedMenu_ = SegmentMenu::unknown;
    std::optional<std::string> officeId_;
    // A creation is running: further presses of the create button are ignored.
    bool creating_ = false;
    rx::DisposeBag bag_;
};
