#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewModelProtocol.h"
#include "Corvel/Account/Contract.h"
#include "platform/rx/DisposeBag.h"

class AccountService;

// The choice of the contract under which prices show and requests are placed, or of none. The contracts load
// from the server at each opening (and again on `retry` after a failure, which leaves at least the no-contract
// row to choose); the stored one is preselected; applying stores the choice on the device and in the account
// service's selected contract, which every contract banner follows.
class ProfileContractViewModel final : public ProfileContractViewModelProtocol,
                                       public ProfileContractModuleProtocol,
                                       public std::enable_shared_from_this<ProfileContractViewModel> {
public:
    // Only the texts depend on it.
    enum class Context { login, profile };
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
    };

    static constexpr const char* noContractId = "noCotractId";

    static std::shared_ptr<ProfileContractViewModel> create(Dependencies dependencies, Context context);
    ~ProfileContractViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Context context;
    const Dependencies dp;

protected:
    ProfileContractViewModel(Dependencies dependencies, Context context)
        : context(context), dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void loadContracts();
    void saveContract(const std::optional<corvel::Contract>& contract);
    // The no-contract row, then one row per contract; a row is selected when its id is `selectedId`.
    static std::vector<SelectionItemView::Model> makeCellModels(const std::vector<corvel::Contract>& contracts,
                                                                const std::optional<std::string>& selectedId);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // The list shown.
    const rx::PublishRelay<std::vector<corvel::Contract>> contracts_;
    const rx::PublishRelay<std::vector<SelectionItemView::Model>> cellModels_;
    // The current choice; none is the no-contract row.
    const rx::PublishRelay<std::optional<corvel::Contract>> selectedContract_;
    rx::DisposeBag bag_;
};
