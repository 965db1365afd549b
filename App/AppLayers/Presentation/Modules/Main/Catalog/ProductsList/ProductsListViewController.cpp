/*
 * Connects the product list's views to its view model: bindings flow into the grid, titles,
 * spinners and the count input, while taps, pulls and scrolling flow back as commands. Everything
 * is wired once in `viewDidLoad`, so the view model must be set before that, and the subscriptions
 * end with `bag_`. The controller also tells the grid's layout how tall each tile is, measuring as
 * few tiles as it can by means of three caches that hold for one tile width.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewController.h"

#include <utility>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ListScreens.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SingleSection.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputPopUp.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/ScrollStreams.h"

using namespace std::chrono_literals;

std::shared_ptr<ProductsListViewController> ProductsListViewController::create() {
    return std::shared_ptr<ProductsListViewController>(new ProductsListViewController());
}

ProductsListViewController::ProductsListViewController()
    : rxDataSource_(makeCollectionDataSource()) {}

// If this line is absent from the log after the screen has closed, something still holds the
// controller.
ProductsListViewController::~ProductsListViewController() {
    logRelease("ProductsListViewController");
}

// Created at the first call and then shared, so the view that `loadView` installs is the same one
// the bindings and the measuring work on.
const std::shared_ptr<ProductsListView>& ProductsListViewController::customView() {
    if (!customView_) customView_ = ProductsListView::create();
    return customView_;
}

void ProductsListViewController::loadView() {
    setView(customView());
}

void ProductsListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("ProductsListViewController has no view model");
    // The grid must have its data source and layout delegate before `bindViewModel` delivers
    // products to it. Commands are connected last, when the screen already shows the view model's
    // state.
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void ProductsListViewController::setupUI() {
    const auto& view = *customView();
    const auto& bindings = viewModel_->bindings();
    const auto weakSelf = weakAs<ProductsListViewController>();
    bindings.startPageActivity.asObservable()
        .bind(rx::Binder<bool>(weakSelf, [](ProductsListViewController& self, bool active) {
            self.showStartPageActivity(active);
        }))
        .disposed(bag_);
    uikit::controlEvent(view.refreshControl(), uikit::UIControl::Event::valueChanged)
        .bind(viewModel_->commands().fetchFirstPage)
        .disposed(bag_);
    // The refresh control spins from the user's pull until the first page is done, so only the end
    // of the activity matters here.
    bindings.startPageActivity.asObservable()
        .filter([](bool active) { return !active; })
        .bind(rx::Binder<bool>(view.refreshControl(), [](uikit::UIRefreshControl& control, bool) { control.endRefreshing(); }))
        .disposed(bag_);
    // Paging follows the grid only once its first layout has settled.
    platform::RunLoop::main().postAfter(100ms, [weakSelf] {
        // The screen may be closed within the delay. The task holds it weakly and then does
        // nothing.
        const auto self = weakSelf.lock();
        if (!self) return;
        uikit::contentOffset(self->customView()->cvGoodsItems())
            .map([](uikit::CGPoint offset) { return offset.y; })
            .bind(rx::Binder<uikit::CGFloat>(weakSelf, [](ProductsListViewController& controller, uikit::CGFloat y) {
                controller.requestNextPageIfNeeded(y);
            }))
            .disposed(self->bag_);
    });
    bindings.morePageActivity.asObservable()
        .bind(rx::Binder<bool>(weakSelf, [](ProductsListViewController& self, bool active) {
            self.showMorePageActivity(active);
        }))
        .disposed(bag_);
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.headerView()->observeScroll(view.cvGoodsItems(), *view.headerTop());
    // The starting state matches `setEmptySearchVisible(false)`; it lasts until the view model
    // says whether a search came up empty.
    view.emptySearchView()->setHidden(true);
    view.emptySearchView()->setUserInteractionEnabled(false);
    view.wrapTitleViewContainer()->setHidden(false);
    view.wrapViewFilterAndSortContainer()->setHidden(false);
    // The layout gets its tile heights from `heightForItem`, so the delegate goes in before any
    // data.
    view.itemsLayout()->setDelegate(sharedAs<ProductsListViewController>());
    view.cvGoodsItems()->setDataSource(rxDataSource_);
}

void ProductsListViewController::bindViewModel(const ProductsListViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    const auto weakSelf = weakAs<ProductsListViewController>();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    bindings.networkActivity.asObservable()
        .bind(networkActivityBinding(sharedAs<uikit::UIViewController>()))
        .disposed(bag_);
    // A missing list is skipped, leaving the grid as it is until there is a real one; an empty
    // list does pass and clears the grid. The grid is held weakly so that the subscription does
    // not prolong its life.
    bindings.products.asObservable()
        .compactMap()
        .subscribe([dataSource = rxDataSource_, weakGrid = std::weak_ptr(view.cvGoodsItems())](
                       const ProductTiles::CellModels& cells) {
            if (const auto grid = weakGrid.lock()) dataSource->setSections(*grid, makeSingleSection(cells));
        })
        .disposed(bag_);
    bindings.contract.asObservable().bind(view.contractInfo()->contractBinder()).disposed(bag_);
    bindings.categoryTitle.asObservable()
        .bind(rx::Binder<std::string>(view.lblTitle(), [](uikit::UILabel& label, const std::string& text) {
            label.setText(text);
        }))
        .disposed(bag_);
    bindings.sortTypes.asObservable().bind(view.sortTypeView()->input.items).disposed(bag_);
    bindings.selectedSortIndex.asObservable().bind(view.sortTypeView()->input.selectedIndex).disposed(bag_);
    bindings.resetCellAtIndex.asObservable()
        .bind(rx::Binder<int>(weakSelf, [](ProductsListViewController& self, int index) { self.reloadItem(index); }))
        .disposed(bag_);
    // The same title also becomes the controller's own, besides the label in the header.
    bindings.categoryTitle.asObservable()
        .bind(rx::Binder<std::string>(weakSelf, [](ProductsListViewController& self, const std::string& title) {
            self.setTitle(title);
        }))
        .disposed(bag_);
    const auto hiding = [](uikit::UIView& target, bool hidden) { target.setHidden(hidden); };
    bindings.isSelectedFilter.asObservable()
        .map([](bool selected) { return !selected; })
        .bind(rx::Binder<bool>(view.selectedIndicator(), hiding))
        .disposed(bag_);
    bindings.isPromotionProducts.asObservable()
        .bind(rx::Binder<bool>(view.wrapViewFilterAndSortContainer(), hiding))
        .disposed(bag_);
    bindings.isHiddenFilter.asObservable().bind(rx::Binder<bool>(view.btnProductFilter(), hiding)).disposed(bag_);
    // An empty search title means the list is not a search; letting it through would restyle the
    // label and wipe out the category title.
    bindings.searchTitle.asObservable()
        .filter([](const std::string& title) { return !title.empty(); })
        .bind(rx::Binder<std::string>(weakSelf, [](ProductsListViewController& self, const std::string& title) {
            self.showSearchTitle(title);
        }))
        .disposed(bag_);
    // The title block goes only when both texts are empty: a category "Tiles" with no search title
    // keeps it, two empty strings hide it.
    rx::combineLatest(bindings.categoryTitle.asObservable(), bindings.searchTitle.asObservable())
        .map([](const std::tuple<std::string, std::string>& titles) {
            return std::get<0>(titles).empty() && std::get<1>(titles).empty();
        })
        .bind(rx::Binder<bool>(view.wrapTitleViewContainer(), hiding))
        .disposed(bag_);
    // While the answer is still unknown nothing is switched, so the block does not flash up before
    // a search has ended.
    bindings.isEmptySearch.asObservable()
        .compactMap()
        .bind(rx::Binder<bool>(weakSelf, [](ProductsListViewController& self, bool empty) {
            self.setEmptySearchVisible(empty);
        }))
        .disposed(bag_);
    bindings.nameProductSearch.asObservable().bind(view.emptySearchView()->input.productSearch).disposed(bag_);
    bindings.editCount.asObservable()
        .subscribe([weakSelf](const ProductTiles::EditCount& edit) {
            if (const auto self = weakSelf.lock()) self->showCountInput(edit.productId, edit.count, edit.measureUnits);
        })
        .disposed(bag_);
}

void ProductsListViewController::bindCommands(const ProductsListViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.contractInfo()->btnAction()).bind(commands.changeContract).disposed(bag_);
    view.sortTypeView()->output.endSelected.asObservable().bind(commands.selectedSortIndex).disposed(bag_);
    uikit::tap(view.btnProductFilter()).bind(commands.changeFilter).disposed(bag_);
    uikit::tap(view.btnSearch()->btnAction()).bind(commands.search).disposed(bag_);
}

// Replaces the look given in `configureViews`. Nothing here restores it, so the label keeps the
// search style from then on.
void ProductsListViewController::showSearchTitle(const std::string& title) {
    const auto& look = UIConfig::shared();
    const auto& label = customView()->lblTitle();
    label->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    label->setTextColor(look.colors.grayscale.black_231F20);
    label->setNumberOfLines(0);
    label->setText(title);
}

// The empty-search block and the header's title and sort row take turns: showing one hides the
// other. The block also stops taking touches while hidden.
void ProductsListViewController::setEmptySearchVisible(bool visible) {
    const auto& view = *customView();
    view.emptySearchView()->setHidden(!visible);
    view.emptySearchView()->setUserInteractionEnabled(visible);
    view.wrapTitleViewContainer()->setHidden(visible);
    view.wrapViewFilterAndSortContainer()->setHidden(visible);
}

// Looks for the height in three steps, cheapest first: this very tile, then a tile of the same
// shape with equally tall texts, then a real layout of the measuring tile. Without a view model,
// for a row outside the list or for a cell of another type the height is 0.
uikit::CGFloat ProductsListViewController::heightForItem(uikit::IndexPath indexPath, uikit::CGFloat width) {
    if (!viewModel_) return 0;
    const auto& cells = viewModel_->bindings().products.value();
    if (!cells || indexPath.row < 0 || std::size_t(indexPath.row) >= cells->size()) return 0;
    const auto* tile = dynamic_cast<const ProductsItemCell*>((*cells)[std::size_t(indexPath.row)].get());
    if (!tile) return 0;
    // Texts wrap differently at another width, so no remembered height or text width may outlive a
    // change of it.
    if (width != measuredWidth_) {
        measuredHeights_.clear();
        tileShapes_.clear();
        tileHeights_.clear();
        measuredWidth_ = width;
    }
    // A tile's height follows from the blocks it shows and the heights of its two wrapping texts: tiles alike in
    // these are measured once, and a text's height costs only a text measure.
    const auto& shown = tile->model().model;
    // One character for each condition that changes which blocks a tile shows. A promotional tile
    // with a count of 2 and a measure unit, but no promotion or label, gives "1100000".
    std::string shape;
    for (const bool flag : {shown.count > corvel::Decimal(0), shown.promotional, shown.promotion.has_value(),
                            shown.promotion && shown.promotion->oldPrice, shown.promotion && shown.promotion->expirationDate,
                            shown.label.has_value(), shown.measureUnit.empty()})
        shape += flag ? '1' : '0';
    // The same tile again (every layout pass asks for all of them) costs one look-up.
    const auto exact = shape + tile->contentIdentity();
    // The shape is part of this key, so a tile whose count rises from 0 to 1 is looked up afresh
    // even if its identity text stays the same.
    if (const auto found = tileHeights_.find(exact); found != tileHeights_.end()) return found->second;
    const auto& measuring = customView()->dummyProductCellView();
    // Joins the shape with the heights of title and price at the given widths. Shape "1100000"
    // with texts 40 and 20 high gives "1100000|40.000000|20.000000", so two different titles that
    // wrap to the same height share one entry.
    const auto key = [&](const TileShape& widths) {
        return shape + "|" + std::to_string(textHeight(*measuring->lblDescription(), shown.title, widths.titleWidth)) +
               "|" + std::to_string(textHeight(*measuring->lblPrice(), shown.price, widths.priceWidth));
    };
    // The text widths are known only after one tile of this shape has been laid out. Without them,
    // or with a new pair of text heights, the full measure below is needed.
    if (const auto known = tileShapes_.find(shape); known != tileShapes_.end())
        if (const auto found = measuredHeights_.find(key(known->second)); found != measuredHeights_.end())
            return tileHeights_[exact] = found->second;

    const auto& view = *customView();
    // The width was made as a single constraint, so the first one is the one to change.
    view.dummyWidth()->layoutConstraints().front()->setConstant(width);
    // The picture's box has a fixed shape: measuring starts no download.
    auto model = shown;
    model.imageUrl.reset();
    measuring->setModel(std::move(model));
    // Layout runs from the container, because its own size depends on the tile; afterwards the
    // frames of the tile and its labels are final and can be read.
    measuring->setNeedsLayout();
    view.dummyProductCellContainer()->layoutIfNeeded();
    const auto height = measuring->frame().height();
    const TileShape widths{.titleWidth = measuring->lblDescription()->frame().width(),
                           .priceWidth = measuring->lblPrice()->frame().width()};
    // The widths are stored for the shape so that the next tile like it can build the same key
    // without a layout. All three caches are filled here, and a repeated request ends at the first
    // look-up.
    tileShapes_[shape] = widths;
    measuredHeights_[key(widths)] = height;
    return tileHeights_[exact] = height;
}

// Measures on a spare label that borrows the font and line limit of the real one, leaving the
// measuring tile untouched. The height of 100000 stands for no limit, so only the width and the
// line count restrict the text.
uikit::CGFloat ProductsListViewController::textHeight(const uikit::UILabel& style, const std::string& text,
                                                      uikit::CGFloat width) {
    textMeasure_->setFont(style.font());
    textMeasure_->setNumberOfLines(style.numberOfLines());
    textMeasure_->setText(text);
    return textMeasure_->sizeThatFits({width, 100000}).height;
}

// Attributed text carries its own fonts, so only the line limit is taken from the style.
uikit::CGFloat ProductsListViewController::textHeight(const uikit::UILabel& style, const uikit::NSAttributedString& text,
                                                      uikit::CGFloat width) {
    textMeasure_->setNumberOfLines(style.numberOfLines());
    textMeasure_->setAttributedText(text);
    return textMeasure_->sizeThatFits({width, 100000}).height;
}

void ProductsListViewController::showCountInput(const std::string& productId, const corvel::Decimal& count,
                                                const std::vector<corvel::MeasureUnit>& measureUnits) {
    // An input still open goes first, so that it cannot take the keyboard from the new one.
    countInput_.reset();
    countInput_ = CountInputPopUp::show({.screen = customView(),
                                         .count = count,
                                         .measureUnits = measureUnits,
                                         .swipeArea = CountInputPopUp::SwipeArea::input});
    // With no input there is nothing to subscribe to, and the member stays null.
    if (!countInput_) return;
    auto& bag = countInput_->bag();
    // Both subscriptions go into the input's own bag, not `bag_`, so opening inputs again and
    // again leaves nothing behind in the controller.
    countInput_->closeRequested()
        .subscribe([weakSelf = weakAs<ProductsListViewController>()](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->closeCountInput();
        })
        .disposed(bag);
    // The input reports only a quantity, so the product is added here: product "42" with a
    // quantity of 3 is sent on as ("42", 3).
    countInput_->confirmedCount()
        .map([productId](const corvel::Decimal& quantity) { return std::pair(productId, quantity); })
        .bind(viewModel_->commands().changeCount)
        .disposed(bag);
}

// The member is emptied before `close` runs, so a second request finds null and does nothing. The
// local pointer keeps the input alive until `close` returns, even when the request came from the
// input itself.
void ProductsListViewController::closeCountInput() {
    if (const auto popUp = std::exchange(countInput_, nullptr)) popUp->close();
}

// The spinner switches at once while the grid fades over 0.3 seconds, in the opposite direction:
// loading a first page hides the old tiles.
void ProductsListViewController::showStartPageActivity(bool active) {
    const auto& view = *customView();
    view.aivLoading()->setHidden(!active);
    view.aivLoading()->setAlpha(active ? 1 : 0);
    if (active) view.aivLoading()->startAnimating();
    uikit::UIView::animate(0.3, [weakSelf = weakAs<ProductsListViewController>(), grid = view.cvGoodsItems(), active] {
        if (weakSelf.expired()) return;
        grid->setAlpha(active ? 0 : 1);
    });
}

// Unlike the first page, a further page leaves the grid visible and only fades the footer in or
// out.
void ProductsListViewController::showMorePageActivity(bool active) {
    const auto& footer = customView()->footerActivityView();
    if (active) footer->activityView()->startAnimating();
    uikit::UIView::animate(0.3, [weakSelf = weakAs<ProductsListViewController>(), footer, active] {
        if (weakSelf.expired()) return;
        footer->setAlpha(active ? 1 : 0);
    });
}

// At rest or while being pulled down the offset is zero or less, so a list too short to scroll
// asks for nothing. Otherwise the distance left to the end decides: content of 1000 in a frame of
// 600 with an inset of 70 ends at offset 470, where the next page is requested; at 400 there are
// still 70 to go. Each later offset change beyond the end sends the command again.
void ProductsListViewController::requestNextPageIfNeeded(uikit::CGFloat offsetY) {
    if (offsetY <= 0 || !viewModel_) return;
    const auto& grid = *customView()->cvGoodsItems();
    const auto remaining =
        grid.contentSize().height - grid.frame().height() + grid.contentInset().bottom - offsetY;
    if (remaining <= 0) viewModel_->commands().fetchNextPage.accept(rx::Unit{});
}

// The index is checked against what the grid holds now, since the list may have become shorter,
// and reloading an item the grid does not have is an error.
void ProductsListViewController::reloadItem(int index) {
    const auto& grid = customView()->cvGoodsItems();
    if (index < 0 || index >= grid->numberOfItems(0)) return;
    grid->reloadItems({uikit::IndexPath::forItem(index, 0)});
}
