/*
 * Declares the view for the sub-categories left by a filter; it owns the header, table, activity
 * indicator and reset button and shares them through const getters. Instances come from create,
 * which does the assembly that the constructor leaves out.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/lists/UITableView.h"

// The sub-categories a filter matched: the header with the count title and the reset button over the rows.
class SubCategoriesWithFilterView : public uikit::UIView {
public:
    static std::shared_ptr<SubCategoriesWithFilterView> create(uikit::CGRect frame = {0, 0, 320, 480});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UITableView>& tvItems() const { return tvItems_; }
    // Holds a value only after makeConstraints; the controller dereferences it while setting up
    // the header.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<HeaderButtonWithTitle>& btnHeaderReset() const { return btnHeaderReset_; }

protected:
    // Sets nothing but the frame. Subviews and constraints are added by create once the object
    // exists.
    explicit SubCategoriesWithFilterView(uikit::CGRect frame) : UIView(frame) {}
    void configureViews();
    void makeConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UITableView> tvItems_ = uikit::UITableView::create();
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    // Not added to this view directly: configureViews passes it to the header as its right button.
    std::shared_ptr<HeaderButtonWithTitle> btnHeaderReset_ = HeaderButtonWithTitle::create();
};
