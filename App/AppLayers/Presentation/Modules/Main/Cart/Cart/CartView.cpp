/*
 * Lays out the cart screen and its empty state, with the list, the empty state and the bottom
 * block all present from the start. Setup fills and styles the views first, adds them to the root
 * next and constrains them last. The bottom block starts invisible, and the list's lower edge
 * hangs on its top edge, so the block's height decides how far down the list reaches.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

using uikit::ConstraintMaker;
using uikit::UIEdgeInsets;
using uikit::UIStackView;

namespace {

uikit::UIFont cartFont(AppFonts::Family family, uikit::CGFloat size) { return UIConfig::shared().fonts.font(family, size); }

}  // namespace

std::shared_ptr<CartEmptyView> CartEmptyView::create() { return built(new CartEmptyView()); }

void CartEmptyView::setup() {
    const auto& colors = UIConfig::shared().colors;
    setBackgroundColor(colors.grayscale.white);
    stvContainerEmptyCart_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainerEmptyCart_->setAlignment(UIStackView::Alignment::fill);
    stvContainerEmptyCart_->setDistribution(UIStackView::Distribution::fill);
    stvContainerEmptyCart_->setSpacing(24);

    lblTitleEmptyCart_->setText(LocalizationService::localized("cart_emptyCart_title"));
    lblTitleEmptyCart_->setFont(cartFont(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitleEmptyCart_->setTextColor(colors.grayscale.black_231F20);
    lblTitleEmptyCart_->setTextAlignment(uikit::NSTextAlignment::center);

    lblDescriptionEmptyCart_->setText(LocalizationService::localized("cart_emptyCart_description"));
    lblDescriptionEmptyCart_->setFont(cartFont(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblDescriptionEmptyCart_->setTextColor(colors.grayscale.black_444444);
    lblDescriptionEmptyCart_->setTextAlignment(uikit::NSTextAlignment::center);
    // Zero means no limit, so a long translation wraps instead of being cut.
    lblDescriptionEmptyCart_->setNumberOfLines(0);

    btnCatalog_->setTitle(LocalizationService::localized("cart_emptyCart_buttonCatalog"), uikit::UIControl::State::normal);
    btnCatalog_->setHeight(40);

    // Kept in a variable because the custom spacing below must name the wrapper, which is the
    // arranged view, and not the label inside it.
    const auto description = wrapped(*lblDescriptionEmptyCart_, UIEdgeInsets{0, 58, 0, 58});
    stvContainerEmptyCart_->addArrangedSubview(lblTitleEmptyCart_);
    stvContainerEmptyCart_->addArrangedSubview(description);
    stvContainerEmptyCart_->addArrangedSubview(wrapped(*btnCatalog_, UIEdgeInsets{0, 78, 0, 78}));
    // Leaves 37 between the hint and the button, while the title and the hint stay 24 apart.
    stvContainerEmptyCart_->setCustomSpacing(37, *description);
    addSubview(stvContainerEmptyCart_);
    stvContainerEmptyCart_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(114);
        // Adds to the wrappers' own insets: the hint ends up 20 + 58 = 78 from each side, the
        // button 20 + 78 = 98.
        make.left().right().equalToSuperview().inset(20);
        // Only an upper limit: the stack keeps the height of its content and need not stretch down
        // to the safe area.
        make.bottom().lessThanOrEqualTo(safeAreaLayoutGuide()).offset(-30);
    });
}

std::shared_ptr<CartView> CartView::create() {
    return built(new CartView(ContractInfoView::create(DependencyProvider::shared().container())));
}

void CartView::setup() {
    // Comes first because it creates totalContainer_ and fills the stacks.
    setupViews();
    addSubview(tvProductItems_);
    // Added after the list, so the header lies over the rows that scroll beneath it.
    addSubview(headerView_);
    addSubview(cartEmpty_);
    addSubview(stvCartItemsView_);
    // Needs the views above to be in the hierarchy already, since constraints can only join views
    // with a common ancestor.
    setupConstraints();
}

void CartView::setupViews() {
    const auto& colors = UIConfig::shared().colors;
    setBackgroundColor(colors.grayscale.white);

    headerView_->setTopContent(contractInfo_);
    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("cart_main_title")});
    headerView_->setDisplayCentralContent(false);
    headerView_->centralContainer()->setHidden(true);

    tvProductItems_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    tvProductItems_->setTableFooterView(uikit::UIView::create());
    // Row heights come from the constraints inside each cell.
    tvProductItems_->setRowHeight(uikit::UITableView::automaticDimension);

    for (const auto& label : {lblTotalPrice_, lblTotalAmount_}) {
        label->setFont(cartFont(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 20));
        label->setTextColor(colors.grayscale.black_231F20);
    }
    lblTotalPrice_->setText(LocalizationService::localized("cart_main_totalPrice_title"));

    btnCreateRequest_->setTitle(LocalizationService::localized("cart_main_buttonCreateRequest"),
                                uikit::UIControl::State::normal);
    btnCreateRequest_->setHeight(buttonHeight);
    btnCreateRequest_->setInternalView(contentView_);

    stvTotalPriceContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvTotalPriceContainer_->addArrangedSubview(wrappedAlignedLeft(*lblTotalPrice_));
    stvTotalPriceContainer_->addArrangedSubview(wrappedAlignedRight(*lblTotalAmount_));
    // Null until this point. The wrapper is kept rather than the inner stack, because it is the
    // arranged view that takes the custom spacing and that is hidden when there is no total.
    totalContainer_ = wrapped(*stvTotalPriceContainer_, UIEdgeInsets{0, inset, 0, inset});

    stvCartItemsView_->setAxis(uikit::UILayoutAxis::vertical);
    stvCartItemsView_->setSpacing(22);
    stvCartItemsView_->setAlignment(UIStackView::Alignment::fill);
    stvCartItemsView_->setDistribution(UIStackView::Distribution::fill);
    stvCartItemsView_->addArrangedSubview(totalContainer_);
    stvCartItemsView_->addArrangedSubview(wrapped(*btnCreateRequest_, UIEdgeInsets{0, inset, 0, inset}));
    // Replaces the general spacing of 22 between the total and the button.
    stvCartItemsView_->setCustomSpacing(24, *totalContainer_);
    // Invisible and deaf to touches until the controller learns that the cart has lines.
    stvCartItemsView_->setAlpha(0);
    stvCartItemsView_->setUserInteractionEnabled(false);
}

void CartView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // Kept for the controller, which hands it to the header's scroll observation and stops the
        // program if it is missing.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    // The header gives the list it follows an inset measured from the safe area's top.
    tvProductItems_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(safeAreaLayoutGuide());
        make.left().right().equalToSuperview();
        // The block is hidden by alpha, which leaves layout alone, so the list keeps clear of it
        // even while it can't be seen.
        make.bottom().equalTo(stvCartItemsView_->topAnchor()).offset(-20);
    });
    cartEmpty_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().bottom().right().equalTo(safeAreaLayoutGuide());
    });
    // No top or height is given: the stack's content sets the height, so hiding the total row
    // lowers the block's top and lengthens the list.
    stvCartItemsView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.bottom().equalTo(safeAreaLayoutGuide()).offset(-32);
    });
}
