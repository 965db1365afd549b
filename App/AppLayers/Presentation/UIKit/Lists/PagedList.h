#pragma once

#include <map>
#include <optional>

#include "platform/uikit/lists/IndexPath.h"
#include "platform/uikit/lists/UIScrollView.h"

class FooterActivityView;

namespace uikit {
class UIActivityIndicatorView;
}

// What the paged list screens share: when a list has been scrolled to its end, the footer spinner of a page
// that loads, and the heights of rows already shown.
namespace pagedList {

// True for an offset above 0 when content height − frame height + bottom inset − offset ≤ 0: the list is at its
// very end or beyond. A list pulled down at its top never is.
bool isScrolledToEnd(const uikit::UIScrollView& list, uikit::CGFloat offsetY);

// The spinner over a list whose first page loads: shown and spinning while `isLoading`, hidden otherwise; the
// list fades out (loading) or in over 0.3 s.
void showStartPageActivity(uikit::UIActivityIndicatorView& indicator, uikit::UIView& list, bool isLoading);

// True starts the footer's spinner; then the footer fades in (true) or out (false) over 0.3 s.
void showFooterActivity(FooterActivityView& footer, bool isLoading);

// Heights of the rows displayed so far by index path, handed back as the table's estimates; never cleared, so a
// row that later takes an index path starts from the height of the one shown there before.
class RowHeightCache {
public:
    void store(uikit::IndexPath indexPath, uikit::CGFloat height) { heights_[indexPath] = height; }
    // The cached height, else the table's automatic dimension.
    uikit::CGFloat estimate(uikit::IndexPath indexPath) const;
    std::size_t size() const { return heights_.size(); }

private:
    std::map<uikit::IndexPath, uikit::CGFloat> heights_;
};

}  // namespace pagedList
