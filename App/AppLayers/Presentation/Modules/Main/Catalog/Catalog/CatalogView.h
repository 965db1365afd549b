/*
 * Declares a view that owns its subviews and exposes them for the controller to bind, holding no
 * catalogue data of its own. Instances come from create, which runs the protected setup steps
 * after construction, so a caller receives a fully built tree. Besides the subviews it keeps the
 * header's top constraint, through which the header's position can be changed later.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogRetryView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchInputView/SearchInputView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/text/UILabel.h"

// The catalogue root: the contract strip, the title with the menu button and the search field in the header,
// laid over the two-column grid of categories; a spinner and the retry block above them.
class CatalogView : public uikit::UIView {
public:
    static std::shared_ptr<CatalogView> create(uikit::CGRect frame = {0, 0, 320, 480});

    // These accessors return references to the members, valid only while the view lives. Copy the
    // shared_ptr to keep a subview for longer.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UIView>& titleView() const { return titleView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIButton>& btnMenu() const { return btnMenu_; }
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    // Empty until makeConstraints has run; create runs it before returning, so callers can
    // dereference the result.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<CatalogRetryView>& catalogRetryView() const { return catalogRetryView_; }
    const std::shared_ptr<uikit::UICollectionView>& cvItems() const { return cvItems_; }
    const std::shared_ptr<AlignedCollectionViewFlowLayout>& itemsLayout() const { return itemsLayout_; }
    const std::shared_ptr<SearchInputView>& tvSearch() const { return tvSearch_; }

protected:
    explicit CatalogView(uikit::CGRect frame);
    // Call these three once each, in the order declared. The constructor does not call them.
    void configureViews();
    void addSubviews();
    void makeConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UIView> titleView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIButton> btnMenu_ = uikit::UIButton::create();
    std::shared_ptr<ContractInfoView> contractInfo_;
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    std::shared_ptr<CatalogRetryView> catalogRetryView_ = CatalogRetryView::create();
    // Keep this above cvItems_: members are initialised in declaration order, and the grid is
    // constructed with this pointer. Declared below, it would not yet hold a layout at that
    // moment.
    std::shared_ptr<AlignedCollectionViewFlowLayout> itemsLayout_ =
        AlignedCollectionViewFlowLayout::create(HorizontalAlignment::justified, VerticalAlignment::top);
    std::shared_ptr<uikit::UICollectionView> cvItems_;
    // Stacks the title row over the search field and is handed to the header as its title. It has
    // no accessor because only the view's own setup needs it.
    std::shared_ptr<uikit::UIStackView> stvHeaderTitleContainer_ = uikit::UIStackView::create();
    std::shared_ptr<SearchInputView> tvSearch_ = SearchInputView::create();
};
