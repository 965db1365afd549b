/*
 * Joins the product view to its view model: values flow from the bindings into the views, and taps
 * flow back as commands. viewDidLoad() prepares the views first, then the bindings, then the
 * commands, and the view model must be set before it. Counter steps pass through a debouncer on
 * their way out, and while one waits, counts from the cart do not touch the counter. The code also
 * measures related tiles for the grid's layout, sizes the grid to its content, and opens the
 * quantity pop-up, the enlarged picture and the share sheet.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewController.h"

#include <chrono>
#include <limits>
#include <utility>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SingleSection.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputPopUp.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ScaleImageView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemCell.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Route.h"
#include "platform/core/Fatal.h"
#include "platform/kits/URL.h"
#include "platform/kits/share/UIActivityViewController.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controls/Streams.h"

using corvel::Decimal;
using uikit::ConstraintMaker;

namespace {

// Time given to the related grid to take in new cells before it is shown and its content height is
// read.
constexpr auto relatedSettleDelay = std::chrono::milliseconds(100);
// A run of quick taps on the counter is meant to end in one cart request, sent once the taps pause
// this long.
constexpr auto counterDebounce = std::chrono::milliseconds(350);

// A local file as a "file://" address.
std::optional<kits::URL> fileAddress(const std::string& path) {
    return kits::URL::fromString("file://" + halden::percentEncodedPath(path));
}

}  // namespace

// The constructor is protected, so a controller starts its life in a shared_ptr; the shared and
// weak pointers to itself taken during setup depend on that.
std::shared_ptr<ProductViewController> ProductViewController::create() {
    return std::shared_ptr<ProductViewController>(new ProductViewController());
}

ProductViewController::~ProductViewController() { logRelease("ProductViewController"); }

// loadView() and the setup code both come through here, so whichever runs first builds the view
// and the rest get the same one.
const std::shared_ptr<ProductView>& ProductViewController::customView() {
    if (!customView_) customView_ = ProductView::create(DependencyProvider::shared().container());
    return customView_;
}

void ProductViewController::loadView() { setView(customView()); }

// The order matters: setupUI() gives the counter its limits and the layout its delegate before
// values arrive, and the bindings are in place before the customer's taps are turned into
// commands.
void ProductViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("ProductViewController has no view model");
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void ProductViewController::setupUI() {
    const auto& view = customView();
    hideBackButtonTitle(*this);
    view->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view->headerView()->observeScroll(view->scrollView(), *view->headerTop());
    const std::weak_ptr<ProductView> weakView = view;
    // The blocks hold these callbacks and the view holds the blocks, so a strong pointer to the
    // view in a callback would form a cycle and keep the page alive.
    for (const auto& container : view->containers()) {
        container->setAnimate([weakView] {
            // Laying out inside the animation makes a block's new height, and the shift of what
            // lies below it, move smoothly instead of jumping.
            uikit::UIView::animate(0.3, [weakView] {
                if (const auto strong = weakView.lock()) strong->layoutIfNeeded();
            });
        });
        const std::weak_ptr<ProductPropertiesContainer> weakContainer = container;
        // An opened block may reach below the visible part of the page, so the page scrolls until
        // the block's frame can be seen.
        container->setOnExpanded([weakView, weakContainer] {
            const auto strong = weakView.lock();
            const auto block = weakContainer.lock();
            if (!strong || !block) return;
            strong->scrollView()->scrollRectToVisible(block->frame(), true);
        });
    }
    const auto& counter = view->countStepper();
    // Starting values, replaced as soon as the cart's count is bound. The minimum of 0 lets the
    // customer step the product out of the cart: at 0 the view model reports it as not added, and
    // the add-to-cart row returns. The maximum is the largest int, so the counter itself sets no
    // practical limit.
    counter->setCount(Decimal(0));
    counter->setStep(1);
    counter->setMinCount(0);
    counter->setMaxCount(std::numeric_limits<int>::max());
    // The layout asks heightForItem() through this delegate, so it is set before the first related
    // tiles are bound.
    view->itemsLayout()->setDelegate(std::static_pointer_cast<ProductListFlowLayoutDelegate>(
        sharedAs<ProductViewController>()));
}

void ProductViewController::bindViewModel(const ProductViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto weakSelf = weakAs<ProductViewController>();
    const auto& view = customView();
    const std::weak_ptr<ProductView> weakView = view;
    // These two helpers wrap an action in a Binder that holds its target weakly. T is spelled out
    // at the calls, as in onView.operator()<bool>, because a lambda's parameter type cannot be
    // deduced through std::function.
    const auto onView = [weakView]<class T>(std::function<void(ProductView&, const T&)> action) {
        return rx::Binder<T>(weakView, std::move(action));
    };
    const auto onSelf = [weakSelf]<class T>(std::function<void(ProductViewController&, const T&)> action) {
        return rx::Binder<T>(weakSelf, std::move(action));
    };

    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    bindings.countChangeActivity.asObservable()
        .bind(onSelf.operator()<bool>([](ProductViewController& c, const bool& on) { c.setCountChangeActivity(on); }))
        .disposed(bag_);
    bindings.favoriteChangeActivity.asObservable()
        .bind(onSelf.operator()<bool>([](ProductViewController& c, const bool& on) { c.setFavoriteChangeActivity(on); }))
        .disposed(bag_);
    // The view model sends true after a successful load; a failed first load sends nothing here,
    // so the page stays hidden behind the error.
    bindings.isLoadStartData.asObservable()
        .bind(onView.operator()<bool>([](ProductView& v, const bool& loaded) { v.scrollView()->setHidden(!loaded); }))
        .disposed(bag_);
    bindings.title.asObservable()
        .bind(onSelf.operator()<std::string>(
            [](ProductViewController& c, const std::string& title) { c.setTitle(title); }))
        .disposed(bag_);
    // A missing picture list is dropped and leaves the viewer as it was, while an empty list
    // passes and clears it. The pages are rebuilt last, from the items and settings given just
    // before.
    bindings.images.asObservable()
        .compactMap()
        .bind(onView.operator()<std::vector<std::string>>([](ProductView& v, const std::vector<std::string>& images) {
            v.imageViewer()->setItems(images);
            v.imageViewer()->setPlaceholder(std::nullopt);
            v.imageViewer()->setOption(std::nullopt);
            v.imageViewer()->reloadPages();
        }))
        .disposed(bag_);
    bindings.promoExpireDate.asObservable()
        .bind(onView.operator()<std::optional<std::string>>(
            [](ProductView& v, const std::optional<std::string>& date) {
                v.promoRow()->setHidden(!date);
                if (date)
                    v.promoView()->setExpireDate(
                        replacingPlaceholders(LocalizationService::localized("products_list_promo_expireDate"), *date));
            }))
        .disposed(bag_);
    bindings.info.asObservable()
        .compactMap()
        .bind(onView.operator()<ProductInfoView::Model>(
            [](ProductView& v, const ProductInfoView::Model& model) { v.infoView()->setModel(model); }))
        .disposed(bag_);
    bindings.properties.asObservable().compactMap().bind(view->propertiesView()->itemsBinding()).disposed(bag_);
    // The list is bound twice: the rows take present lists only, and this binding decides
    // visibility. A missing list therefore hides the block while the old rows stay inside it
    // unseen.
    bindings.properties.asObservable()
        .bind(onView.operator()<std::optional<std::vector<ProductPropertiesView::Item>>>(
            [](ProductView& v, const std::optional<std::vector<ProductPropertiesView::Item>>& items) {
                v.propertiesContainer()->setHidden(!items || items->empty());
            }))
        .disposed(bag_);
    bindings.productDescription.asObservable()
        .bind(onView.operator()<std::optional<std::string>>(
            [](ProductView& v, const std::optional<std::string>& text) {
                if (text) v.lblDescriiption()->setText(*text);
                v.descriptionContainer()->setHidden(!text);
            }))
        .disposed(bag_);
    // Both rows change in one step, so the button and the counter are not shown together.
    bindings.isAddedToCart.asObservable()
        .bind(onView.operator()<bool>([](ProductView& v, const bool& added) {
            v.counterRow()->setHidden(!added);
            v.addToCartRow()->setHidden(added);
        }))
        .disposed(bag_);
    bindings.isAddToCartEnabled.asObservable().bind(view->btnAddToCart()->enabledAlphaBinder()).disposed(bag_);
    // A step still settling shows what the customer tapped, whatever cart arrives meanwhile.
    bindings.count.asObservable()
        .bind(onSelf.operator()<Decimal>([](ProductViewController& c, const Decimal& count) {
            // The debouncer is made later, in bindCommands(), so a count delivered while the
            // bindings are being set up finds none and goes straight to the counter.
            if (!c.counterDebounce_ || !c.counterDebounce_->isWaiting()) c.customView()->countStepper()->setCount(count);
        }))
        .disposed(bag_);
    bindings.editCount.asObservable()
        .subscribe([weakSelf](const std::tuple<Decimal, std::vector<corvel::MeasureUnit>>& request) {
            if (const auto strong = weakSelf.lock()) strong->showCountInput(std::get<0>(request), std::get<1>(request));
        })
        .disposed(bag_);
    // With the unit "kg" the mask ends in "{@} kg"; a product without a main unit sends an empty
    // string and the mask ends after the space.
    bindings.mainMeasureUnit.asObservable()
        .bind(onView.operator()<std::string>([](ProductView& v, const std::string& unit) {
            v.countStepper()->setTitleMask(LocalizationService::localized("products_card_cartCount") + " {@} " + unit);
        }))
        .disposed(bag_);
    bindings.contract.asObservable().bind(view->contractInfo()->contractBinder()).disposed(bag_);
    bindings.certificateName.asObservable()
        .compactMap()
        .bind(onView.operator()<std::string>(
            [](ProductView& v, const std::string& name) { v.certificate()->setTitle(name); }))
        .disposed(bag_);
    bindings.certificateFile.asObservable()
        .bind(onSelf.operator()<std::string>(
            [](ProductViewController& c, const std::string& file) { c.shareCertificate(file); }))
        .disposed(bag_);
    bindings.isShowCertificate.asObservable()
        .bind(onView.operator()<bool>(
            [](ProductView& v, const bool& shown) { v.certificatesContainer()->setHidden(!shown); }))
        .disposed(bag_);
    bindings.isFavorite.asObservable()
        .bind(onSelf.operator()<bool>(
            [](ProductViewController& c, const bool& favorite) { c.updateFavoriteIcon(favorite); }))
        .disposed(bag_);

    rxDataSource_ = std::make_shared<RxCollectionViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxCollectionViewDataSource&, uikit::UICollectionView& collectionView, uikit::IndexPath indexPath,
           const RxCellModel& item) { return RxDataSource::dequeueCollectionCell(collectionView, indexPath, *item.model); });
    using Cells = ProductTiles::CellModels;
    // All tiles form one section, which is why resetCellAtIndex below reloads items in section 0.
    // A missing list is dropped and leaves the grid's cells alone.
    uikit::bindItems(bindings.relatedProducts.asObservable().compactMap().map(
                         [](const Cells& cells) { return makeSingleSection(cells); }),
                     view->cvGoodsItems(), rxDataSource_)
        .disposed(bag_);
    bindings.resetCellAtIndex.asObservable()
        .subscribe([weakView](int index) {
            if (const auto strong = weakView.lock()) strong->cvGoodsItems()->reloadItems({uikit::IndexPath::forItem(index, 0)});
        })
        .disposed(bag_);
    // Takes missing lists too, unlike the height binding further down, because a missing or empty
    // list has to hide the whole block.
    bindings.relatedProducts.asObservable()
        .delay(relatedSettleDelay)
        .bind(onView.operator()<std::optional<Cells>>([](ProductView& v, const std::optional<Cells>& cells) {
            v.stvRelatedGoodsContainer()->setHidden(!cells || cells->empty());
        }))
        .disposed(bag_);
    // A missing label is dropped, so the badge stays as it was. A label without a colour keeps the
    // background already set.
    bindings.label.asObservable()
        .compactMap()
        .subscribe([weakView](const corvel::LabelModel& label) {
            const auto strong = weakView.lock();
            if (!strong) return;
            strong->label()->setText(label.title);
            if (label.color) strong->label()->setBgColor(colorFromHex(*label.color));
            strong->label()->setHidden(false);
        })
        .disposed(bag_);
    // Waits like the visibility binding: read at once, the layout's content size could still
    // describe the previous cells.
    bindings.relatedProducts.asObservable()
        .compactMap()
        .delay(relatedSettleDelay)
        .bind(onSelf.operator()<Cells>([](ProductViewController& c, const Cells&) { c.updateRelatedProductsHeight(); }))
        .disposed(bag_);
}

void ProductViewController::bindCommands(const ProductViewModelProtocol::Commands& commands) {
    const auto& view = customView();
    // The button does not put the product in the cart by itself: it opens the quantity pop-up, the
    // same as a tap on the counter's own button, and the confirmed number makes the change.
    uikit::tap(view->btnAddToCart()).bind(commands.editCount).disposed(bag_);
    // Must exist before the counter's stream is subscribed below, since that handler dereferences
    // it unchecked. The callback captures the command relay and not the controller, so a step sent
    // while the controller is being destroyed does not touch it.
    counterDebounce_.emplace(counterDebounce, [changeCount = commands.changeCount](const Decimal& quantity) {
        changeCount.accept(quantity);
    });
    view->countStepper()->countRalay().asObservable()
        .subscribe([weakSelf = weakAs<ProductViewController>()](const Decimal& quantity) {
            if (const auto strong = weakSelf.lock()) strong->counterDebounce_->schedule(quantity);
        })
        .disposed(bag_);
    uikit::tap(view->countStepper()->btnAction()).bind(commands.editCount).disposed(bag_);
    uikit::tap(view->contractInfo()->btnAction()).bind(commands.changeContract).disposed(bag_);
    view->certificate()->download().bind(commands.openCertificate).disposed(bag_);
    uikit::tap(view->btnFavorite()->btnAction()).bind(commands.changeFavoriteState).disposed(bag_);
    view->imageViewer()->tapImage()
        .subscribe([weakSelf = weakAs<ProductViewController>()](const uikit::UIImage& image) {
            if (const auto strong = weakSelf.lock()) strong->showScaleImage(image);
        })
        .disposed(bag_);
}

void ProductViewController::showCountInput(const Decimal& count, const std::vector<corvel::MeasureUnit>& measureUnits) {
    // An input still open goes first, so that it cannot take the keyboard from the new one.
    countInput_.reset();
    countInput_ = CountInputPopUp::show({.screen = customView(),
                                         .count = count,
                                         .measureUnits = measureUnits,
                                         .swipeArea = CountInputPopUp::SwipeArea::rootView});
    // Without a pop-up there is nothing to listen to. Its subscriptions below go into the pop-up's
    // own bag, so they end with it and do not pile up in bag_ over repeated openings.
    if (!countInput_) return;
    auto& bag = countInput_->bag();
    countInput_->closeRequested()
        .subscribe([weakSelf = weakAs<ProductViewController>()](rx::Unit) {
            const auto self = weakSelf.lock();
            // The member is emptied before close(), so isCountInputShown() is already false while
            // the pop-up closes; the local pointer keeps the pop-up alive until the call returns.
            if (const auto popUp = self ? std::exchange(self->countInput_, nullptr) : nullptr) popUp->close();
        })
        .disposed(bag);
    const auto confirmed = countInput_->confirmedCount();
    // A typed quantity replaces a step still settling.
    confirmed.subscribe([weakSelf = weakAs<ProductViewController>()](const Decimal&) {
        // Left waiting, the step would be sent after the typed quantity and put the older number
        // back in the cart.
        if (const auto strong = weakSelf.lock()) strong->counterDebounce_->cancel();
    }).disposed(bag);
    confirmed.bind(viewModel_->commands().changeCount).disposed(bag);
}

void ProductViewController::setCountChangeActivity(bool active) {
    const auto& view = customView();
    // The counter keeps taking taps while a change is on its way: on a slow network a tap would otherwise be lost.
    if (active)
        view->aivCountChange()->startAnimating();
    else
        view->aivCountChange()->stopAnimating();
    // The animation block may run after the card is gone, so it holds the view weakly.
    const std::weak_ptr<ProductView> weakView = view;
    uikit::UIView::animate(0.3, [weakView, active] {
        const auto strong = weakView.lock();
        if (!strong) return;
        strong->aivCountChange()->setAlpha(active ? 1 : 0);
    });
}

// Taps are blocked while the change runs, so a second tap cannot ask for the opposite change
// before the first is answered. The view model also raises this during the product load, when the
// current state is not yet settled.
void ProductViewController::setFavoriteChangeActivity(bool active) {
    const auto& button = customView()->btnFavorite();
    button->setUserInteractionEnabled(!active);
    button->activity()->setAlpha(active ? 1 : 0);
    if (active)
        button->activity()->startAnimating();
    else
        button->activity()->stopAnimating();
    button->ivIcon()->setAlpha(active ? 0.5 : 1);
}

void ProductViewController::updateFavoriteIcon(bool isFavorite) {
    const auto& button = customView()->btnFavorite();
    auto icon = isFavorite ? R::image::icn_like_fill().image() : R::image::icn_like().image();
    // Template mode makes the picture take the button's tint; without it the icon would keep its
    // own colours and the red or grey set below would have no effect on it.
    if (icon) icon = icon->withRenderingMode(uikit::UIImage::RenderingMode::alwaysTemplate);
    button->setIcon(icon);
    button->ivIcon()->setImage(icon);
    button->ivIcon()->setContentMode(button->iconContentMode());
    const auto& colors = UIConfig::shared().colors;
    button->setTintColor(isFavorite ? colors.red.main : colors.grayscale.gray_B4B4B4);
}

void ProductViewController::showScaleImage(const uikit::UIImage& image) {
    // A fresh bag ends the subscription to the previous picture, whose late dismissal would
    // otherwise clear the pointer to the new one.
    scaleIVBag_ = rx::DisposeBag();
    scaleImageView_ = ScaleImageView::create();
    scaleImageView_->setImage(image);
    scaleImageView_->setAlpha(0);
    customView()->addSubview(scaleImageView_);
    // Subscribed before show(), so a dismissal cannot come before anyone listens. The handler
    // gives up the controller's pointer, and scaleImageView() is null again.
    scaleImageView_->dismissRelay()
        .asObservable()
        .subscribe([weakSelf = weakAs<ProductViewController>()](rx::Unit) {
            if (const auto strong = weakSelf.lock()) strong->scaleImageView_.reset();
        })
        .disposed(scaleIVBag_);
    scaleImageView_->show();
}

// Hands the downloaded file to the system share sheet; a path that gives no valid address opens
// nothing.
void ProductViewController::shareCertificate(const std::string& file) {
    const auto address = fileAddress(file);
    if (!address) return;
    present(kits::UIActivityViewController::create(std::vector<kits::URL>{*address}), true);
}

// Fills the one measuring tile with the item's model at the given width and reads the height that
// its content asks for. The layout gets 0 for a missing list, an index outside it or a cell of
// another type. Since all items share one tile, the height must be read before the next item is
// measured.
uikit::CGFloat ProductViewController::heightForItem(uikit::IndexPath indexPath, uikit::CGFloat width) {
    const auto& cells = viewModel_->bindings().relatedProducts.value();
    if (!cells || indexPath.item() < 0 || std::size_t(indexPath.item()) >= cells->size()) return 0;
    const auto tile = std::dynamic_pointer_cast<const ProductsItemCell>((*cells)[std::size_t(indexPath.item())]);
    if (!tile) return 0;
    const auto& view = customView();
    const auto& measuring = view->dummyProductCellView();
    // Remade for each call, because a width left over from an earlier call would conflict with the
    // new one. Pinning the edges makes the container shrink or grow with the tile.
    measuring->remakeConstraints([width](ConstraintMaker& make) {
        make.width().equalTo(width);
        make.edges().equalToSuperview();
    });
    measuring->setModel(tile->model().model);
    // Marks the tile as stale, so that the layout pass on the next line recalculates it even if
    // the width has not changed.
    measuring->setNeedsLayout();
    view->dummyProductCellContainer()->layoutIfNeeded();
    return measuring->frame().size.height;
}

// Gives the grid a fixed height equal to its content, so that the page scrolls and the grid does
// not.
void ProductViewController::updateRelatedProductsHeight() {
    const auto& view = customView();
    const auto& cells = viewModel_->bindings().relatedProducts.value();
    const auto count = cells ? cells->size() : 0;
    // Integer division counts full pairs: 5 tiles give 2 pairs and 56 extra points, 2 tiles give
    // 28, and 1 tile or none is raised from 0 to 28. A content height of 600 with 5 tiles thus
    // makes a grid 656 points tall.
    const uikit::CGFloat extra = std::max<uikit::CGFloat>(28 * uikit::CGFloat(count / 2), 28);
    const auto height = std::max<uikit::CGFloat>(view->itemsLayout()->collectionViewContentSize().height + extra, 1);
    // The getter returns a const reference, so the offset is changed through a copy, which stands
    // for the same constraint.
    auto constraint = *view->cvProductsHeight();
    constraint.updateOffset(height);
    view->layoutIfNeeded();
}
