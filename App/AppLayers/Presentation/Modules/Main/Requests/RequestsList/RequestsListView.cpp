/*
 * Builds the static look of the request list: a table across the safe area, a header laid over it,
 * and an empty text and spinners on top. create() runs three steps in a fixed order, styles first,
 * then the view tree, then the constraints, which relate views that must already share a parent.
 * The table, the empty text and the footer spinner start transparent, and the controller reveals
 * them as loading states arrive. The filter dot takes its side from the screen scale in two places
 * that have to agree.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

RequestsListView::RequestsListView(uikit::CGRect frame)
    : UIView(frame), contractInfo_(ContractInfoView::create(DependencyProvider::shared().container())) {}

// The setup steps are virtual and so run after construction: called from the constructor, they
// would not reach a subclass's override.
std::shared_ptr<RequestsListView> RequestsListView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestsListView> view(new RequestsListView(frame));
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void RequestsListView::setupStyles() {
    const auto& colors = UIConfig::shared().colors;
    setBackgroundColor(colors.grayscale.white);

    tvRequestList_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    tvRequestList_->setTableFooterView(nullptr);
    tvRequestList_->setRefreshControl(refreshControl_);
    // The table stays invisible until the controller reports the end of a load or a list that is
    // not empty.
    tvRequestList_->setAlpha(0);

    btnTransactions_->setIcon(R::image::icn_card_history().image());
    btnTransactions_->setIconContentMode(uikit::UIViewContentMode::right);
    hvTitleWithButtons_->setTitle(LocalizationService::localized("request_requestList_title"));
    hvTitleWithButtons_->setButtons(std::vector<std::shared_ptr<HeaderButton>>{btnTransactions_});

    headerView_->setTitle(HeaderViewTitle{std::static_pointer_cast<uikit::UIView>(headerTitleStack_)});
    headerView_->btnBack()->setHidden(true);
    headerView_->setDisplayCentralContent(false);
    headerView_->centralContainer()->setHidden(true);
    headerView_->setTopContent(contractInfo_);

    headerTitleStack_->setAxis(uikit::UILayoutAxis::vertical);
    headerTitleStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    headerTitleStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvSubTitleContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvSubTitleContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvSubTitleContainer_->setAlignment(uikit::UIStackView::Alignment::fill);

    imgFilter_->setImage(R::image::icn_filter().image());
    imgFilter_->setContentMode(uikit::UIViewContentMode::right);

    // The side is 16 pixels expressed in points: 8 points at scale 2, about 5.33 at scale 3. Half
    // of it as the corner radius turns the square into a circle.
    const uikit::CGFloat dotSide = 16 / uikit::UIScreen::main().scale();
    selectedIndicator_->setBackgroundColor(colors.red.main);
    selectedIndicator_->layer().setCornerRadius(dotSide / 2);
    selectedIndicator_->setClipsToBounds(true);
    // Neither the dot nor the icon takes touches, so a tap on them lands on the filter button that
    // holds them.
    selectedIndicator_->setUserInteractionEnabled(false);
    imgFilter_->setUserInteractionEnabled(false);

    footerActivityView_->setAlpha(0);
    btnRequestFilter_->setHidden(false);
    btnTransactions_->setHidden(false);

    lblEmptyTitle_->setFont(UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
    lblEmptyTitle_->setTextColor(colors.grayscale.black_231F20);
    lblEmptyTitle_->setText(LocalizationService::localized("requestInfo_empty"));
    // Zero lifts the line limit, so a long translation wraps instead of being cut.
    lblEmptyTitle_->setNumberOfLines(0);
    lblEmptyTitle_->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);
    lblEmptyTitle_->setTextAlignment(uikit::NSTextAlignment::center);
    emptyTitleContainer_->setAlpha(0);
    // The container covers the area below the header even while transparent, so it has to let
    // touches through to the views beneath.
    emptyTitleContainer_->setUserInteractionEnabled(false);
}

// Later siblings are drawn above earlier ones, so the header must follow the table for the cards
// to scroll beneath it.
void RequestsListView::setupViews() {
    addSubview(tvRequestList_);
    addSubview(headerView_);
    addSubview(emptyTitleContainer_);
    addSubview(aivLoading_);
    addSubview(footerActivityView_);
    emptyTitleContainer_->addSubview(lblEmptyTitle_);

    headerTitleStack_->addArrangedSubview(hvTitleWithButtons_);
    headerTitleStack_->addArrangedSubview(wrapped(*stvSubTitleContainer_, uikit::UIEdgeInsets{0, 20, 20, 20}));
    stvSubTitleContainer_->addArrangedSubview(wrappedAlignedLeft(*sortTypeView_));
    stvSubTitleContainer_->addArrangedSubview(btnRequestFilter_);
    btnRequestFilter_->addSubview(imgFilter_);
    // Added after the icon so that the dot is drawn over its corner.
    btnRequestFilter_->addSubview(selectedIndicator_);
}

void RequestsListView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // The constraint is kept because the controller passes it to the header's scroll
        // observation. It is tied to the superview, not to the safe area, so the header's
        // background can reach the screen's top edge.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    tvRequestList_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    emptyTitleContainer_->makeConstraints([this](ConstraintMaker& make) {
        // Hanging from the header's bottom edge keeps the text centred in the space left below,
        // whatever height the header takes.
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().right().bottom().equalToSuperview();
    });
    lblEmptyTitle_->makeConstraints([](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });
    // The button is much larger than its 16-point icon to give a comfortable tap area, while the
    // icon sits at its right edge.
    btnRequestFilter_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{50, 50}); });
    imgFilter_->makeConstraints([](ConstraintMaker& make) {
        make.size().equalTo(uikit::CGSize{16, 16});
        make.right().equalToSuperview();
        make.centerY().equalToSuperview();
    });
    aivLoading_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(tvRequestList_); });
    footerActivityView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(tvRequestList_);
        make.height().equalTo(45);
    });
    // Must match the side used in setupStyles(), or the corner radius there no longer makes a
    // circle.
    const uikit::CGFloat dotSide = 16 / uikit::UIScreen::main().scale();
    selectedIndicator_->makeConstraints([this, dotSide](ConstraintMaker& make) {
        make.size().equalTo(uikit::CGSize{dotSide, dotSide});
        // Shifting by half a side puts the dot's centre on the icon's top right corner: at scale 2
        // the dot is 8 points wide and moves 4 up and 4 right. It then sticks out of the button by
        // those 4 points, so clipping the button would cut it.
        make.top().equalTo(imgFilter_->topAnchor()).offset(-dotSide / 2);
        make.right().equalTo(imgFilter_->rightAnchor()).offset(dotSide / 2);
    });
}
