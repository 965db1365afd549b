/*
 * Assembles the product page: a header over a scroll view whose single vertical stack holds the
 * pictures, the promotion, the price block, the cart controls, three collapsible containers and
 * the related goods. setup() runs in three steps, appearance, hierarchy and constraints, and the
 * later ones rely on the earlier. Some constraints are kept in members, so that the header's
 * position and the grid's height can be changed after setup.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductView.h"

#include <limits>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"

using uikit::ConstraintMaker;

std::shared_ptr<ProductView> ProductView::create(di::Resolver& resolver, uikit::CGRect frame) {
    // Only the contract block needs the resolver, so it is built here and passed in ready-made.
    return built(new ProductView(frame, ContractInfoView::create(resolver)));
}

const std::shared_ptr<uikit::UICollectionView>& ProductView::cvGoodsItems() {
    // Made on first use, because a collection view needs its layout object when it is created. The
    // code below goes through this accessor and not the member, which is null until the first
    // call.
    if (!cvGoodsItems_) cvGoodsItems_ = uikit::UICollectionView::create({0, 0, 320, 420}, itemsLayout_);
    return cvGoodsItems_;
}

void ProductView::setup() {
    itemsLayout_->columnPadding = 10;
    itemsLayout_->rowPadding = 28;
    // The collapsible blocks, in the order in which they stand on the page.
    containers_ = {propertiesContainer_, descriptionContainer_, certificatesContainer_};
    // Constraints come last: UIKit accepts a constraint between two views only when they share an
    // ancestor, and setupHierarchy() is what builds the tree and the row wrappers.
    setupAppearance();
    setupHierarchy();
    setupConstraints();
}

void ProductView::setupAppearance() {
    const auto& look = UIConfig::shared();
    const auto& gray = look.colors.grayscale;
    setBackgroundColor(gray.white);
    contentStack_->setAxis(uikit::UILayoutAxis::vertical);
    contentStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    // Leading alignment doesn't stretch the rows, so each row that should fill the page gets its
    // width in setupConstraints().
    contentStack_->setAlignment(uikit::UIStackView::Alignment::leading);
    scrollView_->setShowsVerticalScrollIndicator(false);

    lblDescriiption_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    lblDescriiption_->setTextColor(gray.black_444444);
    lblDescriiption_->setNumberOfLines(0);
    propertiesContainer_->setTitle(LocalizationService::localized("products_card_properties"));
    descriptionContainer_->setTitle(LocalizationService::localized("products_card_description"));
    certificatesContainer_->setTitle(LocalizationService::localized("products_card_certificates"));
    btnAddToCart_->setTitle(LocalizationService::localized("products_card_addToCart"), uikit::UIControl::State::normal);

    headerView_->setTopContent(contractInfo_);
    headerView_->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{btnFavorite_});
    btnFavorite_->setIconContentMode(uikit::UIViewContentMode::center);
    btnFavorite_->ivIcon()->setContentMode(uikit::UIViewContentMode::center);

    aivCountChange_->setStyle(uikit::UIActivityIndicatorView::Style::gray);
    aivCountChange_->setAlpha(0);
    // The page starts out hidden, so its still empty rows aren't seen.
    scrollView_->setHidden(true);
    label_->setHidden(true);

    const auto& grid = cvGoodsItems();
    grid->setBackgroundColor(gray.white);
    grid->setContentInset({30, 20, 70, 20});
    // The grid never scrolls, so it rests where a scrolled-to-top grid would.
    grid->setContentOffset({-20, -30});
    grid->setAlwaysBounceVertical(true);
    // The grid sits inside the page's own scroll view. With its scrolling off, a drag over the
    // goods moves the whole page.
    grid->setScrollEnabled(false);

    lblRelatedGoods_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 20));
    lblRelatedGoods_->setTextColor(gray.black_231F20);
    lblRelatedGoods_->setText(LocalizationService::localized("products_card_suggestions_title"));
    stvRelatedGoodsContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvRelatedGoodsContainer_->setSpacing(15);
}

void ProductView::setupHierarchy() {
    addSubview(scrollView_);
    // Added after the scroll view, so the header is drawn over the content that passes under it.
    addSubview(headerView_);
    addSubview(dummyProductCellContainer_);
    dummyProductCellContainer_->addSubview(dummyProductCellView_);
    dummyProductCellContainer_->setHidden(true);
    scrollView_->addSubview(contentStack_);

    imageViewer_->addSubview(label_);
    // The margins belong to the wrapper and not to the stack, so hiding a row takes its margins
    // away as well.
    promoRow_ = wrapped(*promoView_, uikit::UIEdgeInsets{0, 20, 12, 20});
    addToCartRow_ = wrapped(*btnAddToCart_, uikit::UIEdgeInsets{20, 20, 20, 20});
    counterRow_ = wrapped(*countStepper_, uikit::UIEdgeInsets{20, 20, 30, 20});
    // The spinner goes into the wrapper beside the stepper, so it has to follow the line that
    // creates the wrapper.
    counterRow_->addSubview(aivCountChange_);

    propertiesContainer_->setContentView(propertiesView_);
    // The container pins its content at the top and the sides only. The 20 points under the text
    // are therefore part of the wrapper and get counted when the opening measures its height.
    // propertiesView_ goes in bare because it brings its own margins.
    descriptionContainer_->setContentView(wrapped(*lblDescriiption_, uikit::UIEdgeInsets{0, 20, 20, 20}));
    certificatesContainer_->setContentView(wrapped(*certificate_, uikit::UIEdgeInsets{0, 20, 20, 20}));
    stvRelatedGoodsContainer_->addArrangedSubview(wrapped(*lblRelatedGoods_, uikit::UIEdgeInsets{40, 20, 0, 20}));
    stvRelatedGoodsContainer_->addArrangedSubview(cvGoodsItems());

    contentStack_->addArrangedSubview(imageViewer_);
    // A custom gap belongs to a view that the stack already arranges, so it is set after the
    // pictures are added.
    contentStack_->setCustomSpacing(20, *imageViewer_);
    contentStack_->addArrangedSubview(promoRow_);
    for (const auto& row : std::vector<std::shared_ptr<uikit::UIView>>{
             infoView_, addToCartRow_, counterRow_, propertiesContainer_, descriptionContainer_,
             certificatesContainer_, stvRelatedGoodsContainer_}) {
        contentStack_->addArrangedSubview(row);
    }
}

void ProductView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    scrollView_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    // Edges tied to a scroll view define the size of its content, not of its frame. Fixing the
    // width to the scroll view leaves only the height to grow, so the page scrolls vertically.
    contentStack_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        make.width().equalTo(scrollView_);
    });
    // promoRow_ is left out of this list, so it isn't stretched to the full width like the others.
    for (const auto& row : std::vector<std::shared_ptr<uikit::UIView>>{
             infoView_, addToCartRow_, counterRow_, propertiesContainer_, descriptionContainer_,
             certificatesContainer_, stvRelatedGoodsContainer_}) {
        row->makeConstraints([this](ConstraintMaker& make) { make.width().equalTo(contentStack_); });
    }
    btnAddToCart_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(48); });
    aivCountChange_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(countStepper_); });
    // The right edge is only a limit: a short label stays as wide as its text, and a long one
    // stops 20 points before the edge of the pictures.
    label_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(imageViewer_);
        make.left().equalTo(imageViewer_).offset(20);
        make.right().lessThanOrEqualTo(imageViewer_).offset(-20);
    });
    // One point is just a starting height. The grid doesn't scroll and so shows only what fits
    // into its frame, which is why the constraint is kept for later changes.
    cvGoodsItems()->makeConstraints(
        [this](ConstraintMaker& make) { cvProductsHeight_ = make.height().equalTo(1).constraint(); });
    // A hidden view outside a stack still takes part in layout, so this cell gets a real size for
    // a width of 100 points without being seen. Its edges give the container the same size.
    dummyProductCellView_->makeConstraints([](ConstraintMaker& make) {
        make.width().equalTo(100);
        make.edges().equalToSuperview();
    });
    dummyProductCellContainer_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
}
