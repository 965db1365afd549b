#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewModelProtocol.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Transaction/TransactionModel.h"
#include "platform/rx/DisposeBag.h"

class TransactionPaginationDataSource;

namespace kits {
class DateFormatter;
}

// The account's payments, page by page, newest or oldest first. The loader pages; this model picks the order,
// passes paging on when it makes sense and turns the loaded payments into rows.
class TransactionListViewModel final : public TransactionListViewModelProtocol,
                                       public TransactionListModuleProtocol,
                                       public std::enable_shared_from_this<TransactionListViewModel> {
public:
    struct RequestSortObject {
        corvel::TransactionModel::SortableField field;
        corvel::ObjectListSort::SortDirectionType direction;
    };
    struct Dependencies {
        std::shared_ptr<TransactionPaginationDataSource> transactionDS;
    };

    // Asks for the first page, newest first.
    static std::shared_ptr<TransactionListViewModel> create(Dependencies dependencies);
    ~TransactionListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

    // One row's texts: the amount in roubles with a point and "Р", the request and order numbers on two lines,
    // the date in `dateFormatter`'s zone.
    static TransactionCellModel makeCellModel(const corvel::TransactionModel& transaction,
                                              const kits::DateFormatter& dateFormatter);

protected:
    explicit TransactionListViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void setupSortTypes();
    void selectSort(int index);
    void fetchNextPageIfPossible();
    void makeCellModels(const std::vector<corvel::TransactionModel>& transactions);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    const rx::BehaviorRelay<std::vector<RequestSortObject>> sortTypes_{std::vector<RequestSortObject>{}};
    // The loader's items.
    const rx::BehaviorRelay<std::optional<std::vector<corvel::TransactionModel>>> transactions_{std::nullopt};
};
