#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewModelProtocol.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartItemView/CartItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartSuggestionItemView/CartSuggestionItemView.h"
#include "Corvel/Cart/Cart.h"
#include "Corvel/Common/Decimal.h"
#include "platform/rx/Completable.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class CartService;

// The cart tab's root screen: the shared cart as line rows, then suggestion rows, with the total and whether a
// request may be created. The cart is asked for when the region becomes known or changes; a line's delete and a
// suggestion's add go to the cart service at once, which carries them to their end and shows the newest answer.
class CartViewModel final : public CartViewModelProtocol,
                            public CartModuleProtocol,
                            public std::enable_shared_from_this<CartViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<CartViewModel> create(Dependencies dependencies);
    ~CartViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

    // Fully available lines first; each group keeps the server's order.
    static std::vector<corvel::CartItem> sortItems(std::vector<corvel::CartItem> items);
    static bool canCreateRequest(const std::vector<corvel::CartItem>& items);
    static CartItemView::Model makeItemModel(const corvel::CartItem& item, bool hasNoContract,
                                             std::optional<std::string> groupTitle);
    static CartSuggestionItemView::Model makeSuggestionModel(const corvel::ProductShort& product, bool isFirst,
                                                             bool displaySeparator, bool hasNoContract);

protected:
    explicit CartViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void applyCart(const corvel::Cart& cart);
    void fetchCart();
    void addItem(const std::string& productId, const corvel::Decimal& quantity);
    void removeItem(const std::string& productId);
    // Follows one call of the cart service: the activity lasts until the last call has ended.
    void follow(const rx::Completable& call);
    bool hasNoContract() const;
    // Line rows, then suggestion rows; a row kept from the previous list keeps its outputs.
    std::vector<std::shared_ptr<const BaseCellModel>> makeRows(const std::vector<corvel::CartItem>& items,
                                                               const std::vector<corvel::ProductShort>& suggestions);
    void appendItemCells(std::vector<std::shared_ptr<const BaseCellModel>>& rows,
                         const std::vector<corvel::CartItem>& items);
    void appendSuggestionCells(std::vector<std::shared_ptr<const BaseCellModel>>& rows,
                               const std::vector<corvel::ProductShort>& products);
    void bindLine(const CartItemView::Output& output, const rx::BehaviorRelay<corvel::ProductShort>& product,
                  rx::DisposeBag& bag) const;
    void bindSuggestion(const CartSuggestionItemView::Output& output,
                        const rx::BehaviorRelay<corvel::ProductShort>& product, rx::DisposeBag& bag) const;

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    const rx::BehaviorRelay<std::optional<std::vector<corvel::CartItem>>> cartItems_{std::nullopt};
    const rx::BehaviorRelay<std::optional<std::vector<corvel::ProductShort>>> suggestions_{std::nullopt};
    rx::DisposeBag bag_;
    // The rows' taps by product id; each row stands for its product as shown now.
    RowOutputs<CartItemView::Output, corvel::ProductShort> lineOutputs_{
        [this](const auto& output, const auto& product, auto& bag) { bindLine(output, product, bag); }};
    RowOutputs<CartSuggestionItemView::Output, corvel::ProductShort> suggestionOutputs_{
        [this](const auto& output, const auto& product, auto& bag) { bindSuggestion(output, product, bag); }};
    int requestsRunning_ = 0;
    bool lastFetchFailed_ = false;
};
