/*
 * Owns the parts of the payments screen and hands them out for the controller to bind; it has no
 * behaviour of its own. The parts are made by the member initialisers, so they exist before create
 * runs the setup steps that style, nest and constrain them. The controller reads the header's top
 * constraint after that, and it is the one part that can be empty.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"

// The payments list: the header with the title and the sort chooser over a table of payments, a spinner for
// the first load and a footer spinner for further pages.
class TransactionListView final : public uikit::UIView {
public:
    // The only way for outside code to make the view, since the constructor is protected and does
    // none of the setup. The default frame is just a starting size until the view is laid out by
    // its parent.
    static std::shared_ptr<TransactionListView> create(uikit::CGRect frame = {0, 0, 320, 480});

    // The accessors return references to the view's own pointers; copy the pointer to keep a part
    // longer than the view.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UIStackView>& stvHeaderContainer() const { return stvHeaderContainer_; }
    const std::shared_ptr<DropDownView>& sortTypeView() const { return sortTypeView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UITableView>& tvTransactionList() const { return tvTransactionList_; }
    const std::shared_ptr<uikit::UIRefreshControl>& refreshControl() const { return refreshControl_; }
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<FooterActivityView>& footerActivityView() const { return footerActivityView_; }
    // The header's top edge, which the header moves while the table scrolls.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }

protected:
    // Leaves the view without subviews or constraints; create must finish it.
    explicit TransactionListView(uikit::CGRect frame) : UIView(frame) {}

private:
    // These run once each and in this order. A second run would add the same constraints and
    // header rows again.
    void setupStyles();
    void setupViews();
    void setupConstraints();

    // Shared with the view tree once setupViews has added them, so a part stays alive here even if
    // it is taken out of its superview.
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UIStackView> stvHeaderContainer_ = uikit::UIStackView::create();
    std::shared_ptr<DropDownView> sortTypeView_ = DropDownView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UITableView> tvTransactionList_ = uikit::UITableView::create();
    std::shared_ptr<uikit::UIRefreshControl> refreshControl_ = uikit::UIRefreshControl::create();
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    std::shared_ptr<FooterActivityView> footerActivityView_ = FooterActivityView::create();
    // Empty until setupConstraints has run; the controller checks it and stops the program if it
    // is still empty.
    std::optional<uikit::Constraint> headerTop_;
};
