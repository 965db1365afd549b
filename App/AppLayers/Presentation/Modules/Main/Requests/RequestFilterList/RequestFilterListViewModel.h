#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class AuthService;
class RequestService;

// The applicants who may have placed requests under the stored contract, loaded once per visit, the signed-in
// customer first under the "your requests" title. Only a row tapped during the visit is returned.
class RequestFilterListViewModel final : public RequestFilterListViewModelProtocol,
                                         public RequestFilterListModuleProtocol,
                                         public std::enable_shared_from_this<RequestFilterListViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<RequestService> requestService;
        // Resolved as the screen has always been given it; no operation of it is called.
        std::shared_ptr<AuthService> authService;
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<RequestFilterListViewModel> create(
        Dependencies dependencies, rx::BehaviorRelay<std::optional<corvel::Applicant>> applicantRequest);
    ~RequestFilterListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    RequestFilterListViewModel(Dependencies dependencies, ModuleInput moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    void bind();
    void loadApplicants(const std::optional<corvel::Applicant>& preselected);
    void showApplicants(std::vector<corvel::Applicant> applicants, const std::optional<corvel::Applicant>& preselected);
    void selectApplicant(int index);

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    const rx::PublishRelay<std::optional<corvel::Applicant>> responsibleRequest_;
    // The applicant of the row tapped last.
    const rx::BehaviorRelay<std::optional<corvel::Applicant>> responsibleRequestSelected_{std::nullopt};
    // As shown: relabelled and reordered.
    std::vector<corvel::Applicant> applicants_;
    rx::DisposeBag bag_;
    // The load in flight; a new one replaces it.
    rx::DisposeBag loadBag_;
};
