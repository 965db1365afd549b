/*
 * Arranges the product's parts once in create(), then serves two independent inputs. setModel()
 * writes the texts and the price style, while setOutput() renews the tap subscription, so the two
 * can come in either order and be repeated. The button's title is not part of the model: it is
 * read from localization during the build and stays as it was then.
 */
#include "App/AppLayers/Presentation/UIKit/Views/RecommendedItemVIew/RecommendedItemView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<RecommendedItemView> RecommendedItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<RecommendedItemView>(new RecommendedItemView(frame));
    view->setupViews();
    return view;
}

void RecommendedItemView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContainer_);
    stvContainer_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setSpacing(14);
    stvContainer_->addArrangedSubview(stvBottomContainer_);
    stvContainer_->addArrangedSubview(lblDescription_);
    stvBottomContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvBottomContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvBottomContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvBottomContainer_->setSpacing(10);
    // The stack's fill sizes these wrappers and not the price and the button inside them.
    stvBottomContainer_->addArrangedSubview(wrappedAlignedLeft(*lblPrice_));
    stvBottomContainer_->addArrangedSubview(wrappedAlignedRight(*btnAddToCart_));
    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    // Zero means no line limit, so a long description wraps and makes the view taller.
    lblDescription_->setNumberOfLines(0);
    btnAddToCart_->setTitle(LocalizationService::localized("cart_main_suggestionButtonAdd_title"),
                            uikit::UIControl::State::normal);
}

void RecommendedItemView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    // The field is already cleared here: model() returns none while the labels keep their last
    // texts.
    if (!model_) return;
    lblDescription_->setText(model_->description);
    // Style and text follow the same test, so a refilled view cannot mix them: "399 ₽" gives
    // normal, none gives notAvailable with the localized text.
    lblPrice_->setStyle(model_->price ? PriceItemView::Style::normal : PriceItemView::Style::notAvailable);
    lblPrice_->setTitle(model_->price ? model_->price : LocalizationService::localized("products_list_noPrice"));
}

void RecommendedItemView::setOutput(std::optional<Output> output) {
    output_ = std::move(output);
    // Replacing the bag ends the earlier subscription; without this, one tap would feed both the
    // old and the new relay.
    bag_ = rx::DisposeBag();
    if (!output_) return;
    // The lambda holds a copy of the relay and not the view, so it does not keep the view alive.
    uikit::tap(btnAddToCart_)
        .subscribe([relay = output_->tapAddedItem](const rx::Unit&) { relay.accept(rx::Unit()); })
        .disposed(bag_);
}
