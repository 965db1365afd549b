#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewModelProtocol.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Request/RequestModel.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class RequestService;
class RequestPaginationDataSource;

// The customer's requests under the selected contract, page by page, newest or oldest first, narrowed by the
// explicit filter or else by the default one (the signed-in customer's own requests). Any change of sort,
// filter or contract, a pull, an update from outside and a request created anywhere in the app reload the first
// page; the loader drops the load each new one replaces.
class RequestsListViewModel final : public RequestsListViewModelProtocol,
                                    public RequestsListModuleProtocol,
                                    public std::enable_shared_from_this<RequestsListViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<RequestService> requestService;
        std::shared_ptr<RequestPaginationDataSource> requestPaginationDataSource;
    };
    struct RequestSortObject {
        corvel::RequestModel::SortableField field = corvel::RequestModel::SortableField::date;
        corvel::ObjectListSort::SortDirectionType direction = corvel::ObjectListSort::SortDirectionType::desc;
    };

    static std::shared_ptr<RequestsListViewModel> create(
        Dependencies dependencies, rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>> requestFilterModel,
        rx::PublishRelay<rx::Unit> update);
    ~RequestsListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    RequestsListViewModel(Dependencies dependencies, ModuleInput moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    void bindModuleInput();
    void bindCommands();
    void bindData();
    void bindPaging();
    void setupSort();
    void bindFilter();
    void bindContract();

    void selectSort(int index);
    void fetchNextPageIfPossible();
    void showMoreInfo(const std::string& requestId);
    // The explicit filter when one is set, else the default one, goes to the loader, which then reloads.
    void applyFilter();
    void fetchFirstPage();
    static std::optional<corvel::RequestFilterModel> dropApplicant(const std::optional<corvel::RequestFilterModel>& filter);
    static std::vector<std::string> sortTitles(const std::vector<RequestSortObject>& sorts);
    // The rows of `requests`, in order; their taps go to this view model's commands.
    std::vector<std::shared_ptr<const RequestCellModel>> makeCellModels(const std::vector<corvel::RequestModel>& requests);
    void bindRowTaps(const RequestView::Output& output, const rx::BehaviorRelay<std::string>& requestId,
                     rx::DisposeBag& bag) const;

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    rx::BehaviorRelay<std::vector<RequestSortObject>> sortTypes_{{}};
    rx::BehaviorRelay<std::optional<std::vector<corvel::RequestModel>>> requests_{std::nullopt};
    // The explicit filter.
    rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>> filterObject_{std::nullopt};
    rx::BehaviorRelay<std::string> filterContractId_{std::string()};
    // The signed-in customer's own requests; follows the account settings, none until they are loaded.
    std::optional<corvel::RequestFilterModel> defaultFilter_;
    // The rows' taps by request id, kept while the request is listed.
    RowOutputs<RequestView::Output, std::string> rowTaps_{
        [this](const auto& output, const auto& id, auto& bag) { bindRowTaps(output, id, bag); }};
};
