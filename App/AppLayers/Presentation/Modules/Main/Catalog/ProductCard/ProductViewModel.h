#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewModelProtocol.h"
#include "Corvel/Cart/Cart.h"
#include "Corvel/Products/Certificate.h"
#include "Corvel/Products/ProductFull.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class CartService;
class FavoritesService;
class FileService;
namespace halden {
class ProductAPIGateway;
}  // namespace halden

// The product card: loads the whole product, turns it into what the card shows (pictures, header, properties,
// description, certificate, related products), and changes the product's cart quantity and favourite mark, and
// those of its related products, keeping them in step with the shared cart and favourites. Cart changes go to
// the cart service, which carries them to their end even when the card is closed by then.
class ProductViewModel final : public ProductViewModelProtocol,
                               public ProductModuleProtocol,
                               public std::enable_shared_from_this<ProductViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<halden::ProductAPIGateway> productAPI;
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<FavoritesService> favoritesService;
        // Downloads the certificate for sharing.
        std::shared_ptr<FileService> fileService;
        // "https://" + the server's host + "/api/files/web": pictures and documents lie below it.
        std::string filesAddress;
    };

    // How long a loaded product is held before it is shown.
    static constexpr auto loadHold = std::chrono::seconds(1);

    static std::shared_ptr<ProductViewModel> create(Dependencies dependencies, ModuleInput moduleInput);
    ~ProductViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    ProductViewModel(Dependencies dependencies, ModuleInput moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    void bindCommands();
    void setupBindings();
    void fetchProductInfo(const std::string& id);
    void applyProductInfo(const corvel::ProductFull& product);
    void changeCount(const corvel::Decimal& quantity, const std::string& productId);
    void updateCount(const std::optional<corvel::Cart>& cart, const std::string& productId);
    void changeFavoriteState();
    void updateFavoriteState();
    void downloadCertificate();

    bool contractChosen() const;

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    // The shown product's cart changes on their way: the activity lasts until the last has ended.
    int countChangesRunning_ = 0;

    const rx::BehaviorRelay<corvel::Decimal> productCount_{corvel::Decimal(0)};
    const rx::BehaviorRelay<std::vector<corvel::MeasureUnit>> measureUnits_{std::vector<corvel::MeasureUnit>{}};
    const rx::BehaviorRelay<int> selectedMeasureUnitIndex_{0};
    const rx::BehaviorRelay<std::optional<corvel::ProductShort>> product_{std::nullopt};
    const rx::BehaviorRelay<std::optional<corvel::ProductFull>> productFull_{std::nullopt};
    const rx::BehaviorRelay<std::optional<corvel::Certificate>> certificate_{std::nullopt};
    // The related products behind the tiles, in tile order.
    const rx::BehaviorRelay<std::optional<std::vector<corvel::ProductShort>>> products_{std::nullopt};
    // Builds the related tiles and carries out what is done on them; they follow the cart and favourites.
    std::shared_ptr<ProductTiles> tiles_;
    // The certificate download in flight; a new tap replaces it.
    rx::DisposeBag certificateBag_;
};
