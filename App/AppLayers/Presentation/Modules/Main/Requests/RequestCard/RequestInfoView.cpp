/*
 * Assembles the request card's screen: a header over a segmented area with two pages, the
 * request's base information and its orders. The factory runs setupStyles, then setupViews; the
 * first hands the title stack to the header, the second fills that stack and wraps the pages. The
 * tab titles and the pages are set in different methods and are matched by position alone.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<RequestInfoView> RequestInfoView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestInfoView> view(new RequestInfoView(frame));
    view->setupStyles();
    view->setupViews();
    return view;
}

void RequestInfoView::setupStyles() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    btnOrderHistory_->setIcon(R::image::icn_order_history().image());
    // The header receives the outer stack while it is still empty; setupViews adds the title row
    // and the tabs to it later.
    headerView_->setTitle(HeaderViewTitle{
        wrapped(*stvTitleContentContainer_, WrapOffsets{.left = 20, .right = -20, .top = 0, .bottom = 0})});
    headerView_->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{btnOrderHistory_});
    stvTitleContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvTitleContainer_->setSpacing(10);
    stvTitleContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    // With a title of several lines, the status badge stays level with its top.
    stvTitleContainer_->setAlignment(uikit::UIStackView::Alignment::top);
    stvTitleContentContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvTitleContentContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvTitleContentContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvTitleContentContainer_->setSpacing(19);
    lblTitleHeaderView_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitleHeaderView_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitleHeaderView_->setNumberOfLines(0);
    tabSegment_->setHeight(40);
    // Index 0 is the parent request and index 1 the actual one; this must stay in step with the
    // order of pages given to setSegmentsContent.
    tabSegment_->configure({LocalizationService::localized("requestInfo_parentRequest_title"),
                            LocalizationService::localized("requestInfo_actualRequest_title")});
}

void RequestInfoView::setupViews() {
    // The header is added after the pages, so it is drawn above them where the two overlap.
    addSubview(contentSegment_);
    addSubview(headerView_);
    // At 250, below UIKit's usual 750, the title yields first when the row is too narrow, and it
    // wraps instead of squeezing the badge.
    lblTitleHeaderView_->setContentCompressionResistancePriority(250, uikit::UILayoutAxis::horizontal);
    lblTitleHeaderView_->setContentHuggingPriority(250, uikit::UILayoutAxis::horizontal);
    stvTitleContainer_->addArrangedSubview(lblTitleHeaderView_);
    stvTitleContainer_->addArrangedSubview(statusView_);
    stvTitleContentContainer_->addArrangedSubview(stvTitleContainer_);
    stvTitleContentContainer_->addArrangedSubview(tabSegment_);
    wrapAlignedBaseView_ = wrapped(*baseView_, WrapOffsets{.left = 0, .right = 0, .top = 0, .bottom = -32});
    wrapAlignedOrderView_ = wrapped(*ordersView_, WrapOffsets{.left = 0, .right = 0, .top = 0, .bottom = -32});
    // Same order as the tabs: the base view is page 0, the orders view page 1.
    contentSegment_->setSegmentsContent({wrapAlignedBaseView_, wrapAlignedOrderView_});
    contentSegment_->setupContent();
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalToSuperview();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    contentSegment_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor()).offset(32);
        make.left().right().bottom().equalTo(safeAreaLayoutGuide());
    });
}
