#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;

// Edits the request list's filter: the applicant (picked on the applicant list) and the ticked statuses. The
// edited filter, the applicant picked during this visit and the ticks are separate: ticking changes only the
// ticks; picking an applicant changes the edited filter and keeps the ticks; reset clears all three; save sends
// the ticks with the applicant the field shows.
class RequestFilterViewModel final : public RequestFilterViewModelProtocol,
                                     public RequestFilterModuleProtocol,
                                     public std::enable_shared_from_this<RequestFilterViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<RequestFilterViewModel> create(
        Dependencies dependencies, rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>> requestFilter,
        rx::BehaviorRelay<std::optional<corvel::Applicant>> applicant);
    ~RequestFilterViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    RequestFilterViewModel(Dependencies dependencies, ModuleInput moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    void bindModuleInput();
    void bindCommands();
    void bindBindings();

    void pickApplicant(const std::optional<corvel::Applicant>& applicant);
    std::vector<ListCheckBoxView::Item> makeStatusItems() const;
    void markStatuses(const std::vector<corvel::RequestStatus>& statuses);
    void toggleStatus(int index);
    void resetFilter();
    void saveFilter();
    // The ticked statuses in list order; none while the rows are not made yet.
    std::optional<std::vector<corvel::RequestStatus>> tickedStatuses() const;
    static std::string applicantText(const std::optional<corvel::Applicant>& applicant);
    // The signed-in customer as an applicant, titled as the applicant list titles it; none before the account
    // settings have come.
    std::optional<corvel::Applicant> signedInApplicant() const;

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // The filter being edited.
    rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>> requestFilterRelay_{std::nullopt};
    // The applicant picked on the applicant list during this visit.
    rx::BehaviorRelay<std::optional<corvel::Applicant>> requestAccount_{std::nullopt};
    rx::DisposeBag bag_;
};
