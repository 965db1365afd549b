/*
 * Shows a product's name, restriction notices, prices and price expiry date in one vertical stack.
 * setupViews lays out the fixed arrangement once, and setModel stores a model and passes it to
 * render, which changes only the contents. Since render can run again for a new model, it replaces
 * or clears whatever the previous one left.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductInfoView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductRestrictionView.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<ProductInfoView> ProductInfoView::create(uikit::CGRect frame) {
    return built(new ProductInfoView(frame));
}

void ProductInfoView::setupViews() {
    const auto& look = UIConfig::shared();
    const auto& gray = look.colors.grayscale;
    lblProductName_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 20));
    lblPrice_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 20));
    lblOldPrice_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 20));
    lblPriceExpireDate_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 13));

    contentStack_->setAxis(uikit::UILayoutAxis::vertical);
    contentStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    contentStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    addSubview(contentStack_);
    contentStack_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });

    // Zero means no limit, so a long name wraps over as many lines as it needs.
    lblProductName_->setNumberOfLines(0);
    lblProductName_->setTextColor(gray.black_231F20);

    restrictionsStack_->setAxis(uikit::UILayoutAxis::vertical);
    restrictionsStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    restrictionsStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    restrictionsStack_->setSpacing(20);

    priceContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    priceContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    priceContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    priceContainer_->setSpacing(12);
    priceContainer_->addArrangedSubview(lblPrice_);
    priceContainer_->addArrangedSubview(lblOldPrice_);
    lblPrice_->setTextColor(gray.black_231F20);
    // The price hugs its text; the old price takes the rest of the line.
    lblPrice_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);

    lblPriceExpireDate_->setTextColor(gray.black_444444);

    contentStack_->addArrangedSubview(lblProductName_);
    contentStack_->addArrangedSubview(restrictionsStack_);
    contentStack_->addArrangedSubview(priceContainer_);
    contentStack_->addArrangedSubview(lblPriceExpireDate_);
    // Gaps are set per view because they differ: 28 below the name and 8 below the prices. The gap
    // below the restrictions depends on the model, so render sets it.
    contentStack_->setCustomSpacing(28, *lblProductName_);
    contentStack_->setCustomSpacing(8, *priceContainer_);
}

// A missing model is ignored, and the last product stays on screen instead of being blanked.
void ProductInfoView::setModel(std::optional<Model> model) {
    if (!model) return;
    model_ = std::move(model);
    render(*model_);
}

void ProductInfoView::render(const Model& model) {
    // Notices are created anew on each render, so the old ones have to go first or they would add
    // up.
    removeAllSubviews(*restrictionsStack_);
    lblProductName_->setText(model.name);
    const auto addNotice = [this](const std::optional<uikit::UIImage>& icon, const std::string& text) {
        const auto notice = ProductRestrictionView::create();
        if (icon) notice->setIcon(*icon);
        notice->setText(text);
        restrictionsStack_->addArrangedSubview(notice);
    };
    // The order of these checks is the order on screen: region, measure, preorder. The first two
    // carry their text in the model, while preorder is a flag with a fixed localized text.
    if (model.regionRestrictions) addNotice(R::image::icn_regionRestricions().image(), *model.regionRestrictions);
    if (model.measureRestrictions) addNotice(R::image::icn_measureRestrictions().image(), *model.measureRestrictions);
    if (model.preorderOnly)
        addNotice(R::image::icn_preorderOnly().image(), LocalizationService::localized("products_card_preorderOnly"));
    // Without notices the empty stack adds no gap, leaving only the 28 below the name before the
    // prices. With two notices the column runs 28, notice, 20, notice, 32, prices.
    contentStack_->setCustomSpacing(restrictionsStack_->arrangedSubviews().empty() ? 0 : 32, *restrictionsStack_);

    lblPrice_->setAttributedText(model.price);
    lblOldPrice_->setAttributedText(model.oldPrice);
    if (model.priceExpireDate) {
        lblPriceExpireDate_->setText(replacingPlaceholders(
            LocalizationService::localized("products_card_priceExpireDate"), *model.priceExpireDate));
    } else {
        // Clears the date of an earlier model, which would otherwise stay beside the new price.
        lblPriceExpireDate_->setText(std::nullopt);
    }
}
