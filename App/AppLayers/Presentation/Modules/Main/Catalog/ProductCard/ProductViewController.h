#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewModelProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/QuantityDebounce.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class ProductView;
class ScaleImageView;
class CountInputPopUp;

// The product card's screen. Until the product has loaded only the header and the activity overlay show.
class ProductViewController final : public uikit::UIViewController, public ProductListFlowLayoutDelegate {
public:
    static std::shared_ptr<ProductViewController> create();
    ~ProductViewController() override;

    const std::shared_ptr<ProductViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ProductViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<ProductView>& customView();
    // The full-screen picture while it is open.
    const std::shared_ptr<ScaleImageView>& scaleImageView() const { return scaleImageView_; }
    // Whether the quantity pop-up is open.
    bool isCountInputShown() const { return countInput_ != nullptr; }

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    // The height of a related tile at the column width, measured on one hidden tile.
    uikit::CGFloat heightForItem(uikit::IndexPath indexPath, uikit::CGFloat width) override;

    // The quantity pop-up over the whole app, above the keyboard.
    void showCountInput(const corvel::Decimal& count, const std::vector<corvel::MeasureUnit>& measureUnits);
    // The related grid as tall as its content.
    void updateRelatedProductsHeight();

protected:
    ProductViewController() = default;

private:
    void setupUI();
    void bindViewModel(const ProductViewModelProtocol::Bindings& bindings);
    void bindCommands(const ProductViewModelProtocol::Commands& commands);
    void showScaleImage(const uikit::UIImage& image);
    void setCountChangeActivity(bool active);
    void setFavoriteChangeActivity(bool active);
    void updateFavoriteIcon(bool isFavorite);
    void shareCertificate(const std::string& file);

    std::shared_ptr<ProductViewModelProtocol> viewModel_;
    // The counter's steps settling; a step still waiting when the card closes is sent then, to the view model
    // that still lives while this member goes.
    std::optional<QuantityDebounce> counterDebounce_;
    rx::DisposeBag bag_;
    std::shared_ptr<ProductView> customView_;
    std::shared_ptr<CountInputPopUp> countInput_;
    std::shared_ptr<RxCollectionViewDataSource> rxDataSource_;
    std::shared_ptr<ScaleImageView> scaleImageView_;
    rx::DisposeBag scaleIVBag_;
};
