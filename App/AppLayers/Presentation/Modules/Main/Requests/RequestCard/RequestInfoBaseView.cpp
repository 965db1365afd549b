/*
 * Builds the two tab views of the request card. The details tab puts its sections in one vertical
 * stack inside a scroll view, while the orders tab is a single table that fills its view. Both are
 * made through create, which constructs the object and then runs the setup steps, with the view
 * hierarchy built before the constraints that refer to it. Rows, the rating and button actions are
 * not set here; the owner supplies them through the accessors.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoBaseView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RatingStars.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

RequestInfoBaseView::RequestInfoBaseView(uikit::CGRect frame)
    : UIView(frame),
      btnRateRequest_(CommonButton::create(CommonButton::Style::solidBlue)),
      btnRepeatRequest_(CommonButton::create(CommonButton::Style::solidBlue)) {}

std::shared_ptr<RequestInfoBaseView> RequestInfoBaseView::create(uikit::CGRect frame) {
    // The constructor is protected, so make_shared cannot reach it and the object is made with
    // new. Setup runs afterwards in this order because constraints against a superview need the
    // views to be added already.
    std::shared_ptr<RequestInfoBaseView> view(new RequestInfoBaseView(frame));
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void RequestInfoBaseView::setupStyles() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    contentStack_->setAxis(uikit::UILayoutAxis::vertical);
    contentStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    contentStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    contentStack_->setSpacing(0);
    propertiesContainer_->setTitle(LocalizationService::localized("requestInfo_detailsRequest_title"));
    propertiesContainer_->setContentView(propertiesView_);
    certificatesContainer_->setTitle(LocalizationService::localized("requestInfo_documentsRequest_title"));
    lblCountItems_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblCountItems_->setTextColor(look.colors.grayscale.black_231F20);
    tvProductList_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    tvProductList_->setTableFooterView(uikit::UIView::create());
    // The outer scroll view moves the whole page, so the table must not scroll inside it and shows
    // its rows at full height.
    tvProductList_->setScrollEnabled(false);
    // At the required priority, the filling stack cannot stretch the table beyond the height of
    // its content.
    tvProductList_->setContentHuggingPriority(1000, uikit::UILayoutAxis::vertical);
    applyRatingStarsLook(*rateRequestView_);
    // Here the stars only show a rating already given, so touches must not change it.
    rateRequestView_->setUserInteractionEnabled(false);
    btnRateRequest_->setTitle(LocalizationService::localized("requestInfo_rateRequest_title"),
                              uikit::UIControl::State::normal);
    btnRepeatRequest_->setTitle(LocalizationService::localized("requestInfo_repeateRequest_title"),
                                uikit::UIControl::State::normal);
}

void RequestInfoBaseView::setupViews() {
    addSubview(scrollView_);
    scrollView_->addSubview(contentStack_);
    // The padding belongs to the wrapper, and the wrapper is what the stack arranges. Hide the
    // wrapper and not the button, or the empty padding stays on the page.
    wrapBtnRateRequestView_ = wrapped(*btnRateRequest_, uikit::UIEdgeInsets{.top = 16, .left = 20, .bottom = 0, .right = 20});
    wrapRepeateRequestView_ =
        wrapped(*btnRepeatRequest_, uikit::UIEdgeInsets{.top = 32, .left = 20, .bottom = 0, .right = 20});
    // The stack's fill alignment stretches its children to full width, so the stars are first
    // centred in a view of their own and that view is then padded.
    const auto stars = wrappedCenteredX(*rateRequestView_);
    wrapRateRequestView_ = wrapped(*stars, uikit::UIEdgeInsets{.top = 36, .left = 20, .bottom = 36, .right = 20});
    // Starts hidden, and a hidden arranged view takes no room in the stack; whoever shows a rating
    // must also unhide this wrapper.
    wrapRateRequestView_->setHidden(true);
    wrapCountItems_ = wrapped(*lblCountItems_, WrapOffsets{.left = 20, .right = 0, .top = 0, .bottom = -18});
    contentStack_->addArrangedSubview(wrapCountItems_);
    contentStack_->addArrangedSubview(tvProductList_);
    contentStack_->addArrangedSubview(propertiesContainer_);
    contentStack_->addArrangedSubview(certificatesContainer_);
    contentStack_->addArrangedSubview(wrapRepeateRequestView_);
    contentStack_->addArrangedSubview(wrapBtnRateRequestView_);
    contentStack_->addArrangedSubview(wrapRateRequestView_);
    // Listed in the same order as on the page, so a loop over the sections runs from top to
    // bottom.
    containers_ = {propertiesContainer_, certificatesContainer_};
}

void RequestInfoBaseView::setupConstraints() {
    lblCountItems_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(24); });
    scrollView_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // The pinned edges give the scroll view its content height: 32 points plus the stack. The
    // width is tied to the scroll view itself, so the page scrolls only vertically.
    contentStack_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.top().equalToSuperview().offset(32);
        make.width().equalTo(scrollView_);
    });
    btnRateRequest_->setHeight(buttonHeight);
    btnRepeatRequest_->setHeight(buttonHeight);
    // Leaves 20 points below the product rows in place of the stack's spacing of 0. The table is
    // already arranged by now, as setupViews has run.
    contentStack_->setCustomSpacing(20, *tvProductList_);
}

std::shared_ptr<RequestInfoOrdersView> RequestInfoOrdersView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestInfoOrdersView> view(new RequestInfoOrdersView(frame));
    view->setupViews();
    return view;
}

void RequestInfoOrdersView::setupViews() {
    // This table keeps its own scrolling, unlike the product table, because no scroll view
    // surrounds it here.
    addSubview(tvOrders_);
    tvOrders_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    tvOrders_->setTableFooterView(uikit::UIView::create());
    tvOrders_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        make.width().equalTo(widthAnchor());
    });
}
