/*
 * Serves two sides from one object: the controller uses its commands and bindings, the owner its
 * module input and output. Loaded promotions are held in promotions_ and turned into cell models
 * for the rows, so a tapped index can be looked up again as the promotion itself. The relays are
 * const members behind const accessors, so callers can send and subscribe but can't replace a
 * relay.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class PromotionPaginationDataSource;

// The supplier's current promotions, page by page, under the selected contract's banner. Creating it asks for
// the first page; a tapped row asks the owner to open that promotion.
class PromotionListViewModel final : public PromotionListViewModelProtocol,
                                     public PromotionListModuleProtocol,
                                     public std::enable_shared_from_this<PromotionListViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<PromotionPaginationDataSource> promotionDS;
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<PromotionListViewModel> create(Dependencies dependencies);
    ~PromotionListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    // Protected, so outside code goes through create(). shared_from_this() can't be used in here,
    // because no shared_ptr owns the object yet.
    explicit PromotionListViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void bindContract();
    void setupBindings();
    void makeCellModels(const std::vector<corvel::Promotion>& promotions);
    void fetchNextPageIfPossible();
    // An index outside the loaded items opens nothing: with two rows, -1 and 2 are ignored and 1
    // sends out the second promotion.
    void showPromotion(int index);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    // The loader's items: row i shows promotions_[i].
    const rx::BehaviorRelay<std::optional<std::vector<corvel::Promotion>>> promotions_{std::nullopt};
};
