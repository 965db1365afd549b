#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewModelProtocol.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputPopUp.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "Corvel/Products/MeasureUnit.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/text/UILabel.h"

class ProductsListView;

// The product list: two columns of tiles measured by one hidden tile, sorting, pull to refresh, paging at the
// very bottom, the filter dot, the block of an empty search, and the quantity pop-up that rides on the keyboard.
class ProductsListViewController final : public uikit::UIViewController, public ProductListFlowLayoutDelegate {
public:
    static std::shared_ptr<ProductsListViewController> create();
    ~ProductsListViewController() override;

    const std::shared_ptr<ProductsListViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ProductsListViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<ProductsListView>& customView();

    void loadView() override;
    void viewDidLoad() override;

    uikit::CGFloat heightForItem(uikit::IndexPath indexPath, uikit::CGFloat width) override;

    // The open quantity pop-up, if any.
    std::shared_ptr<CountInputView> countInput() const { return countInput_ ? countInput_->input() : nullptr; }
    std::shared_ptr<uikit::UIView> countInputDim() const { return countInput_ ? countInput_->dimmer() : nullptr; }

protected:
    ProductsListViewController();

private:
    void setupUI();
    void bindViewModel(const ProductsListViewModelProtocol::Bindings& bindings);
    void bindCommands(const ProductsListViewModelProtocol::Commands& commands);
    void showSearchTitle(const std::string& title);
    void setEmptySearchVisible(bool visible);
    void showCountInput(const std::string& productId, const corvel::Decimal& count,
                        const std::vector<corvel::MeasureUnit>& measureUnits);
    void closeCountInput();
    void showStartPageActivity(bool active);
    void showMorePageActivity(bool active);
    void requestNextPageIfNeeded(uikit::CGFloat offsetY);
    void reloadItem(int index);

    std::shared_ptr<ProductsListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<ProductsListView> customView_;
    std::shared_ptr<RxCollectionViewDataSource> rxDataSource_;
    std::shared_ptr<CountInputPopUp> countInput_;
    struct TileShape {
        uikit::CGFloat titleWidth;
        uikit::CGFloat priceWidth;
    };
    // The height of `text` in `style`'s font and lines at `width`, measured apart from any tile.
    uikit::CGFloat textHeight(const uikit::UILabel& style, const std::string& text, uikit::CGFloat width);
    uikit::CGFloat textHeight(const uikit::UILabel& style, const uikit::NSAttributedString& text, uikit::CGFloat width);

    // For the column width last measured at: the widths of the wrapping texts of each kind of tile, and the
    // heights of tiles by kind and text heights.
    uikit::CGFloat measuredWidth_ = 0;
    std::unordered_map<std::string, TileShape> tileShapes_;
    std::unordered_map<std::string, uikit::CGFloat> measuredHeights_;
    // The heights of tiles already asked for, by all they draw.
    std::unordered_map<std::string, uikit::CGFloat> tileHeights_;
    std::shared_ptr<uikit::UILabel> textMeasure_ = uikit::UILabel::create();
};
