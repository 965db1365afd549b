/*
 * Builds the payments list's view tree in three steps: looks and texts, then the tree, then the
 * constraints. The header lies over the top of the table instead of pushing it down, and both
 * spinners lie over the table too. The one constraint that is kept, the header's top, is what the
 * controller later hands to the header for scrolling.
 */
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"

using uikit::ConstraintMaker;

std::shared_ptr<TransactionListView> TransactionListView::create(uikit::CGRect frame) {
    std::shared_ptr<TransactionListView> view(new TransactionListView(frame));
    view->setupStyles();
    view->setupViews();
    // Last, because constraints to the superview and between siblings need the views to be in the
    // tree already.
    view->setupConstraints();
    return view;
}

void TransactionListView::setupStyles() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setText(LocalizationService::localized("transactionList_title"));
    tvTransactionList_->setBackgroundColor(look.colors.grayscale.white);
    tvTransactionList_->setRefreshControl(refreshControl_);
    tvTransactionList_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    // Row heights come from the cells' own constraints; the table's delegate supplies the
    // estimates.
    tvTransactionList_->setRowHeight(uikit::UITableView::automaticDimension);
    stvHeaderContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvHeaderContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvHeaderContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    // The header gets the stack while it is still empty; setupViews fills the same object
    // afterwards.
    headerView_->setTitle(HeaderViewTitle{std::static_pointer_cast<uikit::UIView>(stvHeaderContainer_)});
    // Hidden from the start, so the footer shows only once a further page is being loaded.
    footerActivityView_->setAlpha(0);
}

void TransactionListView::setupViews() {
    addSubview(tvTransactionList_);
    // Added after the table so that it is drawn above the rows passing under it.
    addSubview(headerView_);
    addSubview(aivLoading_);
    addSubview(footerActivityView_);
    stvHeaderContainer_->addArrangedSubview(wrapped(*lblTitle_, uikit::UIEdgeInsets{15, 20, 15, 20}));
    stvHeaderContainer_->addArrangedSubview(
        wrappedAlignedLeft(*wrapped(*sortTypeView_, uikit::UIEdgeInsets{0, 20, 20, 0})));
}

void TransactionListView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // Tied to the superview and not to the safe area, so the header's background also covers
        // the strip above the safe area.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    tvTransactionList_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    aivLoading_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(tvTransactionList_); });
    footerActivityView_->makeConstraints([this](ConstraintMaker& make) {
        // The footer covers the table's last 45 points and takes no room from the rows.
        make.left().right().bottom().equalTo(tvTransactionList_);
        make.height().equalTo(45);
    });
}
