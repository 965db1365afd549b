/*
 * Holds the widgets of the request list and hands them to the controller, which binds streams to
 * them and changes their visibility. The widgets are created together with the object; create()
 * then styles, nests and constrains them. The accessors return constant references to shared
 * pointers, so a caller can change a widget but not swap it for another. The header's top
 * constraint comes later than the widgets and is empty until the last setup step.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderViewTitleWithButtons.h"
#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// The request list's root view: the header (the contract strip, the title with the transactions button, the sort
// drop-down and the filter button with its red dot) over the table of request cards, the empty text and the two
// loading spinners.
class RequestsListView : public uikit::UIView {
public:
    // The way to get a finished view, since the constructor is protected and leaves the widgets
    // unstyled and outside the view tree. The controller passes no frame and so starts from the
    // default size.
    static std::shared_ptr<RequestsListView> create(uikit::CGRect frame = {0, 0, 320, 480});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    const std::shared_ptr<DropDownView>& sortTypeView() const { return sortTypeView_; }
    const std::shared_ptr<uikit::UITableView>& tvRequestList() const { return tvRequestList_; }
    const std::shared_ptr<HeaderButtonWithIcon>& btnTransactions() const { return btnTransactions_; }
    const std::shared_ptr<HeaderViewTitleWithButtons>& hvTitleWithButtons() const { return hvTitleWithButtons_; }
    const std::shared_ptr<uikit::UIStackView>& headerTitleStack() const { return headerTitleStack_; }
    const std::shared_ptr<uikit::UIButton>& btnRequestFilter() const { return btnRequestFilter_; }
    const std::shared_ptr<uikit::UIImageView>& imgFilter() const { return imgFilter_; }
    // Set by setupConstraints().
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    // Shown while the first page loads; further pages use the footer spinner instead.
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<FooterActivityView>& footerActivityView() const { return footerActivityView_; }
    // Attached to the table. A pull starts a load of the first page, and the controller ends the
    // refreshing when that load is over.
    const std::shared_ptr<uikit::UIRefreshControl>& refreshControl() const { return refreshControl_; }
    // The controller hides it while no filter is selected.
    const std::shared_ptr<uikit::UIView>& selectedIndicator() const { return selectedIndicator_; }
    const std::shared_ptr<uikit::UILabel>& lblEmptyTitle() const { return lblEmptyTitle_; }
    // Its alpha is what fades the empty text in and out; the label inside keeps its own alpha.
    const std::shared_ptr<uikit::UIView>& emptyTitleContainer() const { return emptyTitleContainer_; }
    const std::shared_ptr<uikit::UIStackView>& stvSubTitleContainer() const { return stvSubTitleContainer_; }

protected:
    // Leaves the setup to create(), so a subclass needs its own factory that runs the same three
    // steps.
    explicit RequestsListView(uikit::CGRect frame);
    virtual void setupStyles();
    virtual void setupViews();
    // An override has to call this version or set the header's top constraint in another way
    // within this class, because the controller stops the program when it is missing.
    virtual void setupConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    // Has no initializer here because it is built from the dependency container in the
    // constructor.
    std::shared_ptr<ContractInfoView> contractInfo_;
    std::shared_ptr<DropDownView> sortTypeView_ = DropDownView::create();
    std::shared_ptr<uikit::UITableView> tvRequestList_ = uikit::UITableView::create();
    std::shared_ptr<HeaderButtonWithIcon> btnTransactions_ = HeaderButtonWithIcon::create();
    std::shared_ptr<HeaderViewTitleWithButtons> hvTitleWithButtons_ = HeaderViewTitleWithButtons::create();
    std::shared_ptr<uikit::UIStackView> headerTitleStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIButton> btnRequestFilter_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIImageView> imgFilter_ = uikit::UIImageView::create();
    // Optional because a constraint can exist only once the header has a superview, which is after
    // construction.
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    std::shared_ptr<FooterActivityView> footerActivityView_ = FooterActivityView::create();
    std::shared_ptr<uikit::UIRefreshControl> refreshControl_ = uikit::UIRefreshControl::create();
    std::shared_ptr<uikit::UIView> selectedIndicator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblEmptyTitle_ = uikit::UILabel::create();
    // Wraps the label so that the text can be centred in the area below the header.
    std::shared_ptr<uikit::UIView> emptyTitleContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvSubTitleContainer_ = uikit::UIStackView::create();
};
