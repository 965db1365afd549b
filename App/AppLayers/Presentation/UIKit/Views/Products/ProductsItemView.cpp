/*
 * Builds the product tile once, then repaints it for each model and rewires its taps for each
 * output; the two can be set independently. A vertical stack holds the rows and gives the tile its
 * height, while the favourite button, the old price, the select button and the badge are placed by
 * constraints outside its arrangement. Taps go out through the owner's relays, and no subscription
 * here repaints a view. The heart, the cart button and the counter therefore switch only when the
 * owner sets a new model.
 */
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"

#include <limits>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Views/RemoteImage/RemoteImage.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using corvel::Decimal;
using uikit::ConstraintMaker;
using uikit::UIImage;

namespace {

// Template rendering drops the icon's own colours and draws it in the button's tint, which is how
// render recolours the heart. A resource without an image gives none.
std::optional<UIImage> templateImage(const ImageResource& resource) {
    const auto image = resource.image();
    if (!image) return std::nullopt;
    return image->withRenderingMode(UIImage::RenderingMode::alwaysTemplate);
}

}  // namespace

std::shared_ptr<ProductsItemView> ProductsItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ProductsItemView>(new ProductsItemView(frame));
    view->setupViews();
    return view;
}

void ProductsItemView::setupViews() {
    const auto& look = UIConfig::shared();
    const auto& colors = look.colors;
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainerSale_->setAxis(uikit::UILayoutAxis::horizontal);
    stvContainerSale_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainerSale_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainerSale_->setSpacing(10);

    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 15));
    lblDescription_->setTextColor(colors.grayscale.black_444444);
    lblDescription_->setNumberOfLines(0);
    lblPrice_->setNumberOfLines(0);

    btnCart_->setImage(templateImage(R::image::icn_cart()), uikit::UIControl::State::normal);
    btnCart_->setTintColor(colors.blue.blue_004391);
    btnCart_->setBackgroundColor(colors.blue.blue_F1F7FD);
    roundCorners(*btnCart_, 4);
    btnFavorite_->setImage(templateImage(R::image::icn_like()), uikit::UIControl::State::normal);
    btnFavorite_->setTintColor(colors.grayscale.gray_B4B4B4);
    imgGoodsImage_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    lblDateExpireSale_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 13));
    lblDateExpireSale_->setTextColor(colors.grayscale.gray_B4B4B4);

    // A minimum of 0 lets the counter go down to an empty cart; the maximum leaves the quantity
    // practically unlimited.
    counter_->setCount(0);
    counter_->setStep(1);
    counter_->setMinCount(0);
    counter_->setMaxCount(std::numeric_limits<int>::max());

    // The old price lies above stvContent_ and so above the select button inside it. With
    // interaction off, a tap on the price passes through and still selects the product.
    lblOldPrice_->setUserInteractionEnabled(false);
    stvContainerSale_->setUserInteractionEnabled(false);
    labelView_->setHidden(true);

    // The order matters: addSubviews creates the wrappers and puts the views in one tree, and
    // constraints between two views need a common ancestor.
    setupSaleView();
    addSubviews();
    setupConstraints();
}

void ProductsItemView::setupSaleView() {
    const auto& look = UIConfig::shared();
    saleView_->addSubview(lblSale_);
    // The chip takes its size from its text, plus 2 points above and below and 6 at each side.
    lblSale_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(2);
        make.left().right().equalToSuperview().inset(6);
    });
    roundCorners(*saleView_, 10);
    saleView_->setBackgroundColor(look.colors.red.main);
    lblSale_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::bold), 13));
    lblSale_->setTextColor(look.colors.grayscale.white);
    lblSale_->setText(LocalizationService::localized("products_list_promo"));
}

void ProductsItemView::addSubviews() {
    addSubview(stvContent_);
    addSubview(btnFavorite_);
    addSubview(lblOldPrice_);

    stvContainerSale_->addArrangedSubview(saleView_);
    stvContainerSale_->addArrangedSubview(lblDateExpireSale_);
    saleContainer_ = wrappedAlignedLeft(*stvContainerSale_);
    // The column stretches its rows to the full width, which would conflict with the button's
    // fixed 36 points, so the wrapper is stretched instead. It is kept in a field because render
    // hides the whole row.
    cartContainer_ = wrappedAlignedLeft(*btnCart_);

    stvContent_->addArrangedSubview(imgGoodsImage_);
    stvContent_->addArrangedSubview(saleContainer_);
    stvContent_->addArrangedSubview(wrapped(*lblDescription_, uikit::UIEdgeInsets{6, 0, 12, 0}));
    // The 30 points under the price are room for the old price, which is not a row of the column.
    // They are reserved even without one, so showing it does not push the cart button or counter
    // down.
    stvContent_->addArrangedSubview(wrapped(*lblPrice_, uikit::UIEdgeInsets{0, 0, 30, 0}));
    stvContent_->addArrangedSubview(cartContainer_);
    stvContent_->addArrangedSubview(counter_);
    // Over the image, promotion, title and price; under the cart button and the counter.
    stvContent_->insertSubviewBelow(btnSelect_, cartContainer_);
    // Inside the image the badge stays under the select button, so a tap on it selects the
    // product.
    imgGoodsImage_->addSubview(labelView_);
}

void ProductsItemView::setupConstraints() {
    // The select button is a plain subview of the stack, not an arranged one, so the stack does
    // not place it and it needs its own edges.
    btnSelect_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(stvContent_); });
    stvContent_->makeConstraints([](ConstraintMaker& make) {
        make.top().left().equalToSuperview();
        // Just below the required 1000: when a container briefly imposes another size, these two
        // edges give way instead of breaking a required constraint.
        make.right().bottom().equalToSuperview().priority(999);
    });
    imgGoodsImage_->makeConstraints([this](ConstraintMaker& make) {
        make.width().equalTo(stvContent_);
        // Keeps the image's proportions at any column width: 155 wide gives 132 high, and 310 wide
        // gives 264.
        make.height().equalTo(stvContent_->widthAnchor()).multipliedBy(132.0 / 155.0);
    });
    btnCart_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{36, 36}); });
    lblOldPrice_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(lblPrice_);
        make.top().equalTo(lblPrice_->bottomAnchor()).offset(2);
    });
    btnFavorite_->makeConstraints([](ConstraintMaker& make) {
        make.top().right().equalToSuperview();
        make.size().equalTo(uikit::CGSize{20, 20});
    });
    labelView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().left().equalTo(imgGoodsImage_);
        // The badge may grow with its text but stops 30 points before the image's right edge,
        // which clears the 20 point favourite button and leaves a gap of 10.
        make.right().lessThanOrEqualTo(imgGoodsImage_->rightAnchor()).offset(-30);
    });
}

void ProductsItemView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    if (model_) render(*model_);
}

void ProductsItemView::setOutput(std::optional<Output> output) {
    output_ = std::move(output);
    setupBindings();
}

void ProductsItemView::render(const Model& model) {
    const auto& colors = UIConfig::shared().colors;
    lblPrice_->setAttributedText(model.price);
    // Without a promotion the old price label keeps its last text; it is hidden further down, so
    // that text does not show on a reused tile.
    if (!model.promotion) {
        lblDateExpireSale_->setText(std::nullopt);
    } else {
        if (model.promotion->oldPrice) lblOldPrice_->setAttributedText(model.promotion->oldPrice);
        lblDateExpireSale_->setText(model.promotion->expirationDate);
    }
    lblDescription_->setText(model.title);
    // The chip row follows promotional and the old price follows the promotion itself. A model
    // with an old price but promotional false shows the old price without the chip.
    stvContainerSale_->setHidden(!model.promotional);
    lblOldPrice_->setHidden(!(model.promotion && model.promotion->oldPrice));

    btnFavorite_->setImage(templateImage(model.isInFavorite ? R::image::icn_like_fill() : R::image::icn_like()),
                           uikit::UIControl::State::normal);
    btnFavorite_->setTintColor(model.isInFavorite ? colors.red.main : colors.grayscale.gray_B4B4B4);

    // Exactly one of the cart button and the counter is visible. A count of 0 shows the button,
    // while a fraction such as 0.5 already shows the counter.
    const bool inCart = Decimal(0) < model.count;
    cartContainer_->setHidden(inCart);
    cartContainer_->setUserInteractionEnabled(!inCart);
    counter_->setHidden(!inCart);
    counter_->setUserInteractionEnabled(inCart);

    counter_->setTitleMask("{@} " + model.measureUnit);
    counter_->setCount(model.count);

    showRemoteImage(imgGoodsImage_, model.imageUrl, R::image::img_category_thumb().image());

    labelView_->setHidden(!model.label);
    if (model.label) {
        labelView_->setText(model.label->title);
        labelView_->setBgColor(model.label->backgroundColor);
        labelView_->layoutIfNeeded();
    }
}

void ProductsItemView::setupBindings() {
    // Replacing the bag disposes the earlier subscriptions; otherwise a reused tile would feed its
    // former owner too. It comes before the check, so setting no output also disconnects the tile.
    bag_ = rx::DisposeBag();
    if (!output_) return;
    const auto& output = *output_;
    // Each closure holds its own copy of the relay and does not refer to output_ or the view.
    uikit::tap(btnFavorite_)
        .subscribe([relay = output.changeFavoriteState](const rx::Unit&) { relay.accept(rx::Unit()); })
        .disposed(bag_);
    counter_->countRalay()
        .asObservable()
        .subscribe([relay = output.changeCartValue](const Decimal& count) { relay.accept(count); })
        .disposed(bag_);
    // The 1 is a whole quantity, not an increment, as this relay also carries the counter's count.
    uikit::tap(btnCart_)
        .subscribe([relay = output.changeCartValue](const rx::Unit&) { relay.accept(Decimal(1)); })
        .disposed(bag_);
    uikit::tap(btnSelect_)
        .subscribe([relay = output.select](const rx::Unit&) { relay.accept(rx::Unit()); })
        .disposed(bag_);
    // The view owns the bag and the bag owns this closure, so a strong pointer here would form a
    // cycle and keep the tile alive. The view is needed because the count must be read at the
    // moment of the tap, not when subscribing.
    const auto weak = weakAs<ProductsItemView>();
    uikit::tap(counter_->btnAction())
        .subscribe([weak, relay = output.tapCounter](const rx::Unit&) {
            if (const auto view = weak.lock()) relay.accept(view->counter_->count());
        })
        .disposed(bag_);
}
