/*
 * Draws one product or order row of the request card and reports taps on the buttons of its bottom
 * bar. The parts of a row stand in one vertical stack, and update shows or hides them according to
 * which optional values the model has, so one view serves both kinds of row. A view is built once
 * by create and may be filled many times: the model is set before update and the output before
 * bind. The printed form of the model tells whether a row has changed.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoItemView.h"

#include <sstream>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

namespace {

// True for no text, an empty string or whitespace alone: two spaces are blank, " 7" is not. An
// empty string needs no case of its own, since the search finds nothing in it and returns npos.
// Only the listed ASCII characters count as whitespace.
bool isBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\n\r\v\f") == std::string::npos;
}

void printOptional(std::ostream& out, const std::optional<std::string>& text) {
    // Text is quoted and an absent value is not, so the text nil and no text at all print
    // differently.
    out << (text ? "\"" + *text + "\"" : std::string("nil")) << ";";
}

}  // namespace

// Builds the text that RequestInfoCell adds to its content identity. A value that update draws
// must be printed here too, or a change in it alone would not reload the row. Flags print as 0 or
// 1, and an absent number prints as number:nil;.
std::string RequestInfoItemView::Model::printed() const {
    std::ostringstream out;
    out << "description:\"" << description << "\";countProducts:\"" << countProducts
        << "\";isShowSeparate:" << isShowSeparate << ";number:";
    printOptional(out, number);
    out << "itemNumber:";
    printOptional(out, itemNumber);
    out << "stateOrder:";
    // The kind is printed next to the text because it picks the icon: the same words with another
    // kind still look different. An absent status leaves nothing after the colon.
    if (stateOrder) out << int(stateOrder->kind) << "\"" << stateOrder->text << "\"";
    out << ";shippStatus:";
    if (shippStatus) out << int(shippStatus->kind) << "\"" << shippStatus->text << "\"";
    out << ";price:";
    printOptional(out, price);
    out << "modelBottomInfo:";
    if (modelBottomInfo) {
        // The quotes are printed even around an empty amount, so a bar without a price differs
        // from no bar, which prints nothing here.
        out << "\"" << modelBottomInfo->totalPrice << "\",";
        printOptional(out, modelBottomInfo->additionalInfo);
        out << modelBottomInfo->isShowQuestionButton << "," << modelBottomInfo->isShowPayButton;
    }
    return out.str();
}

std::shared_ptr<RequestInfoItemView> RequestInfoItemView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestInfoItemView> view(new RequestInfoItemView(frame));
    // One physical pixel in points, for example 1 / 2 = 0.5 on a screen of scale 2. It must be set
    // before setupStyles, whose last step builds the constraints that read it.
    view->heightSeparator_ = 1 / uikit::UIScreen::main().scale();
    view->setupStyles();
    return view;
}

// Runs the whole setup, not only the styling: the hierarchy is built first and the constraints
// come last, so create needs just this one call.
void RequestInfoItemView::setupStyles() {
    setupViews();
    const auto& look = UIConfig::shared();
    const auto font = [&](AppFonts::Weight weight, uikit::CGFloat size) {
        return look.fonts.font(AppFonts::Family::myriadPro(weight), size);
    };
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setSpacing(8);

    separateStateView_->setBackgroundColor(look.colors.grayscale.gray_828282);
    numberContainerView_->setBackgroundColor(look.colors.grayscale.white);
    backgroundNumberItem_->setBackgroundColor(look.colors.grayscale.gray_E6E9EC);
    // Half of the 32-point side set in setupConstraints, which makes the square a circle. Change
    // the two together.
    roundCorners(*backgroundNumberItem_, 16);
    lblNumberItem_->setFont(font(AppFonts::Weight::heavy, 19));
    lblNumberItem_->setTextColor(look.colors.grayscale.white);

    lblNumber_->setFont(font(AppFonts::Weight::heavy, 14));
    lblNumber_->setTextColor(look.colors.grayscale.black_231F20);

    stvStatusContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvStatusContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvStatusContainer_->setSpacing(8);
    // The icon keeps its size on the middle of the line: stretched to the text's height, it conflicted.
    stvStatusContainer_->setAlignment(uikit::UIStackView::Alignment::center);
    imgStatusLogo_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    lblTitleStatus_->setFont(font(AppFonts::Weight::heavy, 19));
    lblTitleStatus_->setTextColor(look.colors.grayscale.black_231F20);

    lblDescription_->setFont(font(AppFonts::Weight::regular, 17));
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    // No line limit, so the row grows with a long description.
    lblDescription_->setNumberOfLines(0);
    lblDescription_->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);

    stvPriceAndCountInfo_->setAxis(uikit::UILayoutAxis::horizontal);
    stvPriceAndCountInfo_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvPriceAndCountInfo_->setSpacing(10);
    lblPrice_->setFont(font(AppFonts::Weight::heavy, 20));
    lblPrice_->setTextColor(look.colors.grayscale.black_231F20);
    wrapView_->layer().setBorderWidth(1);
    wrapView_->layer().setBorderColor(look.colors.grayscale.gray_E6E6E6);
    lblCountItems_->setFont(font(AppFonts::Weight::heavy, 17));
    lblCountItems_->setTextColor(look.colors.grayscale.black_231F20);

    stvShippContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvShippContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvShippContainer_->setSpacing(8);
    stvShippContainer_->setAlignment(uikit::UIStackView::Alignment::center);
    imgShippStatus_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    lblTitleShipp_->setFont(font(AppFonts::Weight::regular, 14));
    lblTitleShipp_->setTextColor(look.colors.grayscale.black_444444);
    lblTitleShipp_->setNumberOfLines(0);

    separateView_->setBackgroundColor(look.colors.grayscale.gray_828282);
    setupConstraints();
}

void RequestInfoItemView::setupViews() {
    addSubview(stvContent_);

    // The line goes in first and the number's white container above it, so the container covers
    // the middle of the line and the number appears to interrupt it.
    containerStateSeparateView_->addSubview(separateStateView_);
    containerStateSeparateView_->addSubview(numberContainerView_);
    numberContainerView_->addSubview(backgroundNumberItem_);
    backgroundNumberItem_->addSubview(lblNumberItem_);

    stvStatusContainer_->addArrangedSubview(imgStatusLogo_);
    stvStatusContainer_->addArrangedSubview(lblTitleStatus_);

    // The quantity box keeps to the right of the price line.
    const auto countContainer = uikit::UIView::create();
    countContainer->addSubview(wrapView_);
    wrapView_->addSubview(lblCountItems_);
    stvPriceAndCountInfo_->addArrangedSubview(lblPrice_);
    stvPriceAndCountInfo_->addArrangedSubview(countContainer);
    // Above the default hugging of the container beside it, so the price keeps its natural width
    // and the container takes the rest of the line.
    lblPrice_->setContentHuggingPriority(751.0f, uikit::UILayoutAxis::horizontal);

    stvShippContainer_->addArrangedSubview(imgShippStatus_);
    stvShippContainer_->addArrangedSubview(lblTitleShipp_);

    // The wrappers carry the margins around the separator and the bottom bar. As update hides the
    // wrappers, the margins vanish with their content.
    wrapSeparateView_->addSubview(separateView_);
    wrapBottomView_->addSubview(bottomView_);

    stvContent_->addArrangedSubview(containerStateSeparateView_);
    stvContent_->addArrangedSubview(lblNumber_);
    stvContent_->addArrangedSubview(stvStatusContainer_);
    // Puts 24 points between the status line and the description in place of the usual 8. It is
    // set once the status line is arranged.
    stvContent_->setCustomSpacing(24, *stvStatusContainer_);
    stvContent_->addArrangedSubview(lblDescription_);
    stvContent_->addArrangedSubview(stvPriceAndCountInfo_);
    stvContent_->addArrangedSubview(stvShippContainer_);
    stvContent_->addArrangedSubview(wrapSeparateView_);
    stvContent_->addArrangedSubview(wrapBottomView_);
}

void RequestInfoItemView::setupConstraints() {
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    separateStateView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().centerY().equalToSuperview();
        make.height().equalTo(heightSeparator_);
    });
    // Pinned at top and bottom, the container gives the marker row its height of 47. Its width of
    // 46 leaves (46 - 32) / 2 = 7 white points between the circle and the line on either side.
    numberContainerView_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().centerX().equalToSuperview();
        make.width().equalTo(46);
        make.height().equalTo(47);
    });
    backgroundNumberItem_->makeConstraints([](ConstraintMaker& make) {
        make.center().equalToSuperview();
        make.size().equalTo(32);
    });
    lblNumberItem_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
    imgStatusLogo_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(18); });
    // Pinned on the right and free to end anywhere after the left edge, so the box is only as wide
    // as its text plus the 8-point insets and grows to the left.
    wrapView_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().right().equalToSuperview();
        make.left().greaterThanOrEqualToSuperview();
    });
    lblCountItems_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(3);
        make.left().right().equalToSuperview().inset(8);
    });
    imgShippStatus_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(24); });
    // The wrapper has no height of its own: the 22 points above the line and the line's thickness
    // add up to it.
    separateView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(22);
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(heightSeparator_);
    });
    // Keeps 20 points above the bar and 12 below it, and takes the wrapper's height from the bar's
    // content.
    bottomView_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(20);
        make.left().right().equalToSuperview();
        make.bottom().equalToSuperview().inset(12);
    });
}

// Redraws the row from the stored model; without one the view stays as it was. Since the view may
// have shown another row before, the optional parts are set both ways, shown when their value is
// there and hidden when it is not.
void RequestInfoItemView::update() {
    if (!model_) return;
    const auto& look = UIConfig::shared();
    const Model& model = *model_;
    // Font and colour are set in both branches because they outlast the row: after a row without a
    // price, the label would otherwise stay small and grey for the next price. No price shows a
    // localized phrase instead of an empty label.
    if (model.price) {
        lblPrice_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 20));
        lblPrice_->setTextColor(look.colors.grayscale.black_231F20);
        lblPrice_->setText(*model.price);
    } else {
        lblPrice_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14));
        lblPrice_->setTextColor(look.colors.grayscale.gray_828282);
        lblPrice_->setText(LocalizationService::localized("cart_priceView_undefined_title"));
    }
    lblCountItems_->setText(model.countProducts);
    lblDescription_->setText(model.description);
    wrapSeparateView_->setHidden(!model.isShowSeparate);

    // A blank number hides the line as well as the circle, as both sit in the same container.
    const bool showMarker = !isBlank(model.itemNumber);
    containerStateSeparateView_->setHidden(!showMarker);
    if (showMarker) lblNumberItem_->setText(*model.itemNumber);

    wrapBottomView_->setHidden(!model.modelBottomInfo);
    // Called only when there is a bar to show. Otherwise the hidden bar keeps its earlier
    // contents, which the next model overwrites.
    if (model.modelBottomInfo) bottomView_->setModel(*model.modelBottomInfo);

    const bool showNumber = !isBlank(model.number);
    lblNumber_->setHidden(!showNumber);
    // Only the sign is put in front, so 125 is shown as №125. The text itself is not trimmed, even
    // though blanks were ignored in the check.
    if (showNumber) lblNumber_->setText("№" + *model.number);

    stvStatusContainer_->setHidden(!model.stateOrder);
    if (model.stateOrder) {
        // Only payed gets its own icon; any other kind falls back to the pay icon. The wording
        // comes from the model and does not depend on this choice.
        const bool payed = model.stateOrder->kind == OrderStatus::Kind::payed;
        imgStatusLogo_->setImage((payed ? R::image::icn_payed() : R::image::icn_pay()).image());
        lblTitleStatus_->setText(model.stateOrder->text);
    }

    stvShippContainer_->setHidden(!model.shippStatus);
    if (model.shippStatus) {
        // As with the order status, one kind is singled out and all the others share the shipping
        // icon.
        const bool shipped = model.shippStatus->kind == ShippStatus::Kind::shipped;
        imgShippStatus_->setImage((shipped ? R::image::icn_shipped() : R::image::icn_shipping()).image());
        lblTitleShipp_->setText(model.shippStatus->text);
    }
}

void RequestInfoItemView::bind() {
    // Replacing the bag ends the earlier subscriptions. Without this, a view bound a second time
    // would report a tap twice, or to the output of the row it showed before. It comes before the
    // output check, so a row without an output is left with no connected buttons.
    bag_ = rx::DisposeBag();
    if (!output_) return;
    // The taps go straight to the output, with no check of the model: the bar itself hides or
    // disables a button that the row must not offer.
    uikit::tap(bottomView_->btnLeft()).bind(output_->tapQuestion).disposed(bag_);
    uikit::tap(bottomView_->btnRight()).bind(output_->tapPayment).disposed(bag_);
}
