#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;

// One promotion in full, from the promotion it is given alone: no request is made. The catalogue button asks the
// owner for the products of the promotion shown.
class PromotionViewModel final : public PromotionViewModelProtocol,
                                 public PromotionModuleProtocol,
                                 public std::enable_shared_from_this<PromotionViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
    };

    // `promotion` is the module input, usually already holding the promotion to show.
    static std::shared_ptr<PromotionViewModel> create(Dependencies dependencies,
                                                      rx::BehaviorRelay<std::optional<corvel::Promotion>> promotion);
    ~PromotionViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

    static PromotionVO makePromotionVO(const corvel::Promotion& promotion);

protected:
    PromotionViewModel(Dependencies dependencies, rx::BehaviorRelay<std::optional<corvel::Promotion>> promotion)
        : dp(std::move(dependencies)), moduleInput_{.promotion = std::move(promotion)} {}

private:
    void bindCommands();
    void setupBindings();

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    const rx::BehaviorRelay<std::optional<corvel::Promotion>> promotion_{std::nullopt};
};
