/*
 * Turns the account service's contract list and the current choice into rows, and stores the
 * choice on `save`. Two relays carry the state: `contracts_` and `selectedContract_`; a change in
 * either rebuilds all the rows. Both are publish relays that replay nothing, so subscribers have
 * to be in place before the first values are sent, and this fixes the order of the steps in
 * `create` and `setupBindings`.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewModel.h"

#include <tuple>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ReleaseLog.h"

using corvel::Contract;
using Model = SelectionItemView::Model;

// The bindings use `weak_from_this`, which works only once a `shared_ptr` owns the object, so they
// cannot move into the constructor. `bindCommands` goes first: `save` takes the latest
// `selectedContract_`, and it would miss the stored choice that `setupBindings` sends.
std::shared_ptr<ProfileContractViewModel> ProfileContractViewModel::create(Dependencies dependencies, Context context) {
    std::shared_ptr<ProfileContractViewModel> viewModel(new ProfileContractViewModel(std::move(dependencies), context));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

ProfileContractViewModel::~ProfileContractViewModel() {
    logRelease("ProfileContractViewModel");
}

void ProfileContractViewModel::bindCommands() {
    commands_.selectedItem.asObservable()
        .filter([](int index) { return index == 0; })
        .map([](int) { return std::optional<Contract>(); })
        .bind(selectedContract_)
        .disposed(bag_);
    // Row n stands for contract n - 1: index 3 gives position 2. An index past the list, such as 5
    // with one contract, gives position 4 and so selects no contract. A negative index passes
    // neither filter and changes nothing.
    commands_.selectedItem.asObservable()
        .filter([](int index) { return index > 0; })
        .withLatestFrom(contracts_.asObservable(),
                        [](int index, const std::vector<Contract>& contracts) {
                            const auto position = std::size_t(index - 1);
                            return position < contracts.size() ? std::optional<Contract>(contracts[position])
                                                               : std::optional<Contract>();
                        })
        .bind(selectedContract_)
        .disposed(bag_);
    commands_.save.asObservable()
        .withLatestFrom(selectedContract_.asObservable())
        .subscribe([weakSelf = weak_from_this()](const std::optional<Contract>& contract) {
            if (const auto self = weakSelf.lock()) self->saveContract(contract);
        })
        .disposed(bag_);
    commands_.retry.asObservable()
        .subscribe([weakSelf = weak_from_this()](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->loadContracts();
        })
        .disposed(bag_);
}

// The choice is stored before `done` is sent, because a flow may read it or close the screen in
// response.
void ProfileContractViewModel::saveContract(const std::optional<Contract>& contract) {
    dp.accountService->selectContract(contract);
    moduleOutput_.done.accept(rx::Unit{});
}

void ProfileContractViewModel::setupBindings() {
    cellModels_.asObservable()
        .map([](const std::vector<Model>& models) { return std::optional<std::vector<Model>>(models); })
        .bind(bindings_.models)
        .disposed(bag_);

    const bool login = context == Context::login;
    bindings_.title.accept(
        LocalizationService::localized(login ? "auth_contractSelect_title" : "profile_defaultContract"));
    bindings_.btnApplyTitle.accept(
        LocalizationService::localized(login ? "auth_contractSelect_next" : "auth_contractSelect_apply"));

    // Emits only once both relays have sent a value, so apply stays disabled until there is a
    // list, even an empty one, to choose from.
    rx::combineLatest(contracts_.asObservable(), selectedContract_.asObservable())
        .subscribe(
            [weakSelf = weak_from_this()](const std::tuple<std::vector<Contract>, std::optional<Contract>>& latest) {
                const auto self = weakSelf.lock();
                if (!self) return;
                const auto& [contracts, selected] = latest;
                self->cellModels_.accept(
                    makeCellModels(contracts, selected ? std::optional<std::string>(selected->id) : std::nullopt));
                self->bindings_.btnApplyEnabled.accept(true);
            })
        .disposed(bag_);

    // Sent after the subscription above, which would otherwise miss it. A stored contract that the
    // list lacks stays the choice, though no row is marked.
    selectedContract_.accept(dp.accountService->storedContract());

    // The loaded list arrives by this route, not through the result of `fetchContracts`. A list
    // the service already holds shows at once, before the new answer.
    dp.accountService->contractsRelay.asObservable().compactMap().bind(contracts_).disposed(bag_);

    loadContracts();
}

void ProfileContractViewModel::loadContracts() {
    bindings_.networkActivity.accept(true);
    // Completion needs only the activity relay, so that is all it captures. The subscription sits
    // in `bag_`, so releasing the view model drops a pending request.
    dp.accountService->fetchContracts()
        .subscribe([activity = bindings_.networkActivity] { activity.accept(false); },
                   [weakSelf = weak_from_this()](const rx::Error& error) {
                       const auto self = weakSelf.lock();
                       if (!self) return;
                       self->bindings_.networkActivity.accept(false);
                       // Choosing no contract needs no list: without one the customer still gets that row.
                       if (!self->bindings_.models.value()) self->contracts_.accept({});
                       self->bindings_.error.accept(error);
                   })
        .disposed(bag_);
}

// Rows are matched by id alone, so two contracts with the same id are both marked as selected.
std::vector<Model> ProfileContractViewModel::makeCellModels(const std::vector<Contract>& contracts,
                                                            const std::optional<std::string>& selectedId) {
    std::vector<Model> models;
    models.reserve(contracts.size() + 1);
    models.push_back({.id = noContractId,
                      .title = LocalizationService::localized("products_list_no_contract"),
                      .subTitle = std::nullopt,
                      .isSelected = !selectedId});
    for (const Contract& contract : contracts)
        models.push_back({.id = contract.id,
                          .title = "№" + contract.number,
                          .subTitle = contract.title,
                          .isSelected = selectedId && *selectedId == contract.id});
    return models;
}
