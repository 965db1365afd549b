/*
 * Declares the two tab views of the request card as passive views: they create and lay out their
 * controls and hand them out through read-only accessors, and the owner fills, hides and connects
 * them. Instances come from create, since the protected constructors leave a view without its
 * subviews and layout. The accessors return const references to shared pointers, so a caller can
 * change a control but cannot swap it for another.
 */
#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesContainer.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/Lists/IntrinsicTableView.h"
#include "platform/kits/controls/StarRatingView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"

// The request card's details tab, scrolling as one: the product count and rows, the details and documents
// sections, the repeat and rate buttons and the given rating.
class RequestInfoBaseView : public uikit::UIView {
public:
    // Shared by the repeat and rate buttons, so they stay equally tall.
    static constexpr uikit::CGFloat buttonHeight = 48;

    static std::shared_ptr<RequestInfoBaseView> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<uikit::UIStackView>& contentStack() const { return contentStack_; }
    const std::shared_ptr<IntrinsicTableView>& tvProductList() const { return tvProductList_; }
    const std::shared_ptr<ProductPropertiesContainer>& propertiesContainer() const { return propertiesContainer_; }
    const std::shared_ptr<ProductPropertiesView>& propertiesView() const { return propertiesView_; }
    const std::shared_ptr<ProductPropertiesContainer>& certificatesContainer() const { return certificatesContainer_; }
    const std::shared_ptr<CommonButton>& btnRateRequest() const { return btnRateRequest_; }
    const std::shared_ptr<CommonButton>& btnRepeatRequest() const { return btnRepeatRequest_; }
    const std::shared_ptr<kits::StarRatingView>& rateRequestView() const { return rateRequestView_; }
    const std::shared_ptr<uikit::UILabel>& lblCountItems() const { return lblCountItems_; }
    // The details and documents sections together, for code that treats them alike. Filled during
    // create.
    const std::vector<std::shared_ptr<ProductPropertiesContainer>>& containers() const { return containers_; }
    // The wrappers hold a control together with its padding. Hide or show these to remove the
    // whole block from the stack; hiding the control alone leaves a gap.
    const std::shared_ptr<uikit::UIView>& wrapBtnRateRequestView() const { return wrapBtnRateRequestView_; }
    const std::shared_ptr<uikit::UIView>& wrapRepeateRequestView() const { return wrapRepeateRequestView_; }
    const std::shared_ptr<uikit::UIView>& wrapRateRequestView() const { return wrapRateRequestView_; }

protected:
    // Only picks the button styles. The wrappers are still null and the list of containers is
    // empty until setupViews runs.
    explicit RequestInfoBaseView(uikit::CGRect frame);
    void setupStyles();
    void setupViews();
    // Must run after setupViews, because it ties views to their superviews and sets spacing after
    // an arranged table.
    void setupConstraints();

private:
    std::shared_ptr<uikit::UIScrollView> scrollView_ = uikit::UIScrollView::create();
    std::shared_ptr<uikit::UIStackView> contentStack_ = uikit::UIStackView::create();
    // An intrinsic table in place of a plain one: it sits inside the scrolling stack, which needs
    // a height from the table itself.
    std::shared_ptr<IntrinsicTableView> tvProductList_ = IntrinsicTableView::create();
    std::shared_ptr<ProductPropertiesContainer> propertiesContainer_ = ProductPropertiesContainer::create();
    std::shared_ptr<ProductPropertiesView> propertiesView_ = ProductPropertiesView::create();
    std::shared_ptr<ProductPropertiesContainer> certificatesContainer_ = ProductPropertiesContainer::create();
    // The two buttons have no initialiser here because the constructor creates them with a style.
    std::shared_ptr<CommonButton> btnRateRequest_;
    std::shared_ptr<CommonButton> btnRepeatRequest_;
    std::shared_ptr<kits::StarRatingView> rateRequestView_ = kits::StarRatingView::create();
    std::shared_ptr<uikit::UILabel> lblCountItems_ = uikit::UILabel::create();
    std::vector<std::shared_ptr<ProductPropertiesContainer>> containers_;
    // Has no accessor, unlike the other three wrappers: outside code reaches the count label but
    // not its padding.
    std::shared_ptr<uikit::UIView> wrapCountItems_;
    std::shared_ptr<uikit::UIView> wrapBtnRateRequestView_;
    std::shared_ptr<uikit::UIView> wrapRepeateRequestView_;
    std::shared_ptr<uikit::UIView> wrapRateRequestView_;
};

// The orders tab: one table of order rows that scrolls by itself.
class RequestInfoOrdersView : public uikit::UIView {
public:
    // Returns a view whose table is already added and pinned to its edges; rows still have to be
    // supplied.
    static std::shared_ptr<RequestInfoOrdersView> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UITableView>& tvOrders() const { return tvOrders_; }

protected:
    explicit RequestInfoOrdersView(uikit::CGRect frame) : UIView(frame) {}
    void setupViews();

private:
    // A plain table is enough here, as its height comes from the edges of this view and not from
    // its rows.
    std::shared_ptr<uikit::UITableView> tvOrders_ = uikit::UITableView::create();
};
