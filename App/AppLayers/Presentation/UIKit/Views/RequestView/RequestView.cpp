/*
 * Builds a request card, fills it from a model and turns taps into relay events. create() keeps a
 * fixed order: styles, then the view tree, then constraints, because constraints relate views that
 * must already share an ancestor and custom spacings name rows already in the stack. Later,
 * setModel() stores and renders, setOutput() stores and rebinds, and neither needs the other to
 * have run. The card switches between its author and payment forms by hiding rows, so the tree
 * itself never changes after the build.
 */
#include "App/AppLayers/Presentation/UIKit/Views/RequestView/RequestView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

namespace {

uikit::UIFont myriad(AppFonts::Weight weight, uikit::CGFloat size) {
    return UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(weight), size);
}

}  // namespace

std::shared_ptr<RequestView> RequestView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<RequestView>(new RequestView(frame));
    // One physical pixel in points: 0.5 at scale 2, about 0.33 at scale 3. It must be set before
    // setupConstraints(), which copies it into the separator's height.
    view->heightSeparator_ = 1 / uikit::UIScreen::main().scale();
    view->stvRateContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    view->stvRateContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    view->stvRateContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    view->stvRateContainer_->setSpacing(2);
    view->imgStar_->setImage(R::image::icn_star().image());
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void RequestView::setupStyles() {
    const auto& colors = UIConfig::shared().colors;
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setSpacing(0);
    btnMoreInfo_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    btnMoreInfo_->setImage(R::image::icn_arrow_right().image());
    btnMoreInfo_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    separatorView_->setBackgroundColor(colors.grayscale.gray_828282);
    lblNumberRequest_->setFont(myriad(AppFonts::Weight::heavy, 14));
    lblNumberRequest_->setTextColor(colors.grayscale.black_231F20);
    lblNumberRequest_->setNumberOfLines(0);
    lblPrice_->setFont(myriad(AppFonts::Weight::heavy, 17));
    lblPrice_->setTextColor(colors.grayscale.black_231F20);
    lblAuthor_->setFont(myriad(AppFonts::Weight::regular, 13));
    lblAuthor_->setTextColor(colors.grayscale.black_444444);
    lblDate_->setFont(myriad(AppFonts::Weight::regular, 13));
    lblDate_->setTextColor(colors.grayscale.gray_828282);
    lblRate_->setFont(myriad(AppFonts::Weight::heavy, 14));
    lblRate_->setTextColor(colors.grayscale.black_231F20);
    imgStar_->setContentMode(uikit::UIViewContentMode::center);
    btnPayment_->setTitle(LocalizationService::localized("request_requestCard_paymentButton_title"),
                          uikit::UIControl::State::normal);
}

void RequestView::setupViews() {
    // The wrapper holds the line with 16 points of empty space under it, so another card can
    // follow directly below without a gap of its own.
    const auto separatorWrap = wrapped(*separatorView_, [](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().inset(16);
    });
    addSubview(separatorWrap);
    addSubview(stvContent_);
    // Rows from top to bottom. The button and the author are both kept in the stack; render()
    // hides one of them, and a stack gives a hidden row no space.
    for (const auto& row : std::initializer_list<std::shared_ptr<uikit::UIView>>{titleContainer_, lblPrice_, btnPayment_, lblAuthor_, lblDate_})
        stvContent_->addArrangedSubview(row);
    titleContainer_->addSubview(lblNumberRequest_);
    titleContainer_->addSubview(statusRequest_);
    titleContainer_->addSubview(stvRateContainer_);
    titleContainer_->addSubview(btnMoreInfo_);
    stvRateContainer_->addArrangedSubview(imgStar_);
    stvRateContainer_->addArrangedSubview(lblRate_);
    const auto content = stvContent_;
    // The stack has no bottom constraint of its own. This chain from the stack's bottom through
    // the wrapper to the card's bottom is what gives the card its height.
    separatorWrap->makeConstraints([content](ConstraintMaker& make) {
        make.top().equalTo(content->bottomAnchor()).offset(16);
        make.left().right().bottom().equalToSuperview();
    });
}

void RequestView::setupConstraints() {
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    btnPayment_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(48); });
    separatorView_->makeConstraints([height = heightSeparator_](ConstraintMaker& make) { make.height().equalTo(height); });
    // The label is pinned to the row's top and bottom and so carries the row's height: 22 at
    // least, more when a long number wraps.
    lblNumberRequest_->makeConstraints([](ConstraintMaker& make) {
        make.left().top().bottom().equalToSuperview();
        make.height().greaterThanOrEqualTo(22);
    });
    const auto number = lblNumberRequest_;
    statusRequest_->makeConstraints([number](ConstraintMaker& make) {
        make.left().equalTo(number->rightAnchor()).offset(12);
        make.top().equalToSuperview();
    });
    const auto badge = statusRequest_;
    const auto arrow = btnMoreInfo_;
    stvRateContainer_->makeConstraints([badge, arrow](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview();
        make.left().equalTo(badge->rightAnchor()).offset(10);
        make.right().lessThanOrEqualTo(arrow->leftAnchor()).offset(10);
    });
    // The star is drawn centred whatever its height: it takes the line's, which a fixed height conflicted with.
    imgStar_->makeConstraints([](ConstraintMaker& make) {
        make.width().equalTo(16);
        // 999 is just below a required constraint's 1000, so this height gives way when the row
        // needs another one.
        make.height().equalTo(16).priority(999);
    });
    btnMoreInfo_->makeConstraints([](ConstraintMaker& make) {
        make.width().equalTo(10);
        make.height().equalTo(6);
        make.right().equalToSuperview();
        make.top().equalToSuperview().offset(5);
    });
    // Each value replaces the stack's spacing of 0 after the named row. As either the button or
    // the author is hidden, the date stands 16 below the button or 4 below the author.
    stvContent_->setCustomSpacing(12.5, *titleContainer_);
    stvContent_->setCustomSpacing(16, *lblPrice_);
    stvContent_->setCustomSpacing(16, *btnPayment_);
    stvContent_->setCustomSpacing(4, *lblAuthor_);
}

void RequestView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    render();
}

void RequestView::render() {
    // Without a model the card keeps what it last showed.
    if (!model_) return;
    const auto& m = *model_;
    lblNumberRequest_->setText(m.numberRequest);
    lblPrice_->setText(m.price);
    lblAuthor_->setText(m.author);
    lblDate_->setText(m.date);
    statusRequest_->setStyle(m.status.style);
    statusRequest_->setTitle(m.status.title);
    // The two rows get opposite values of one flag, so exactly one of them is shown. The author's
    // text is written even while its row is hidden.
    btnPayment_->setHidden(!m.isShowPaymentButton);
    lblAuthor_->setHidden(m.isShowPaymentButton);
    // Zero is a rating too: 4 gives "4/5" and 0 gives "0/5". With none the label keeps its old
    // text, out of sight because the next line hides the whole row.
    if (m.rating) lblRate_->setText(std::to_string(*m.rating) + "/5");
    stvRateContainer_->setHidden(!m.rating);
}

void RequestView::setOutput(std::optional<Output> output) {
    output_ = std::move(output);
    bindOutput();
}

void RequestView::bindOutput() {
    // Comes before the early return, because the old subscriptions must end even when there is no
    // new output.
    bag_ = rx::DisposeBag();
    if (!output_) return;
    // The gesture belongs to the card itself. shared_from_this() needs a view already owned by a
    // shared_ptr, as create() provides, so this cannot run from the constructor.
    uikit::whenRecognized(uikit::tapGesture(std::static_pointer_cast<uikit::UIView>(shared_from_this()),
                                            [](uikit::UITapGestureRecognizer& recognizer,
                                               uikit::GestureRecognizerDelegatePolicy&) {
                                                // By default a recognized gesture cancels the touch
                                                // in the views below it, which could swallow a tap
                                                // on the payment button. With false the button still
                                                // gets its touch.
                                                recognizer.setCancelsTouchesInView(false);
                                            }))
        .map([](const auto&) { return rx::Unit(); })
        .bind(output_->tapMoreInfo)
        .disposed(bag_);
    uikit::tap(btnPayment_).bind(output_->tapPayment).disposed(bag_);
}
