#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
class UITableView;
}
class CommonButton;
class HeaderView;

// The saved set list: the header over the table of sets, and the apply button under it.
class UserFilterListView final : public uikit::UIView {
public:
    static std::shared_ptr<UserFilterListView> create(uikit::CGRect frame);

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UITableView>& tvFilterList() const { return tvFilterList_; }
    const std::shared_ptr<CommonButton>& btnApply() const { return btnApply_; }
    // The header's top, which the header moves as the table scrolls.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }

protected:
    explicit UserFilterListView(uikit::CGRect frame);

private:
    void setupAppearance();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<uikit::UITableView> tvFilterList_;
    std::shared_ptr<CommonButton> btnApply_;
    std::optional<uikit::Constraint> headerTop_;
};
