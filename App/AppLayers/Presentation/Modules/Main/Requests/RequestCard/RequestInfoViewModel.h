#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class CartService;
class FileService;
class GlobalSettingsService;
class RequestService;
struct FileModel;

namespace kits {
class DateFormatter;
}

// One request in full: details, products, orders with their states and buttons, documents, history and rating.
// Reloads the request on `updateModel`, repeats it into the cart, downloads documents for the share sheet and
// hands the flow what the customer asks for (a question, a payment, a rating, the history).
class RequestInfoViewModel final : public RequestInfoViewModelProtocol,
                                   public RequestInfoModuleProtocol,
                                   public std::enable_shared_from_this<RequestInfoViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<GlobalSettingsService> globalSettings;
        std::shared_ptr<RequestService> requestService;
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<FileService> fileService;
    };

    static std::shared_ptr<RequestInfoViewModel> create(Dependencies dependencies);
    ~RequestInfoViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

    // The rows of the request's products, the total under the last one.
    Rows makeProductItems(const std::vector<corvel::RequestItemModel>& items,
                          const std::optional<std::int64_t>& total) const;
    // The rows of one order, one per line; `number` is its position in the request.
    Rows makeOrderCells(const corvel::OrderModel& order, const std::string& number);

protected:
    explicit RequestInfoViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindModuleInput();
    void bindCommands();
    void setupBindings();
    void apply(const corvel::RequestModel& request);
    void updateCountItems(std::size_t count);
    void makeDetails(const corvel::RequestModel& request);
    void makeHistory(const std::vector<corvel::OrderModel>& orders);
    std::shared_ptr<const RequestInfoCell> makeProductItem(std::size_t index,
                                                           const std::vector<corvel::RequestItemModel>& items,
                                                           const std::optional<std::int64_t>& total) const;
    std::shared_ptr<const RequestInfoCell> makeOrderItemModel(std::size_t index, const corvel::OrderModel& order,
                                                              const std::string& number,
                                                              const kits::DateFormatter& dateFormatter);
    void reloadRequest(const std::string& id);
    void repeatRequest();
    void fetchCart();
    void downloadDocument(const std::string& id);
    void openDownloadedFile(const FileModel& file);
    void fail(const rx::Error& error);
    void bindOrderRow(const RequestInfoItemView::Output& output, const rx::BehaviorRelay<std::string>& orderId,
                      rx::DisposeBag& bag) const;

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // The request shown; the commands act on it.
    const rx::BehaviorRelay<std::optional<corvel::RequestModel>> requestModel_{std::nullopt};
    const rx::BehaviorRelay<std::optional<std::vector<corvel::HistoryOrder>>> historyOrders_{std::nullopt};
    const rx::BehaviorRelay<std::optional<std::vector<File>>> files_{std::nullopt};
    rx::DisposeBag bag_;
    // The order rows' buttons by row, kept while the row is shown; each row acts on its order.
    RowOutputs<RequestInfoItemView::Output, std::string> orderRowButtons_{
        [this](const auto& output, const auto& orderId, auto& bag) { bindOrderRow(output, orderId, bag); }};
};
