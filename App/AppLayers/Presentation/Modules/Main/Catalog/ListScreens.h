#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellModel.h"
#include "platform/rx/Observable.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UITableView.h"

// What the catalogue's list screens share: their animated data sources, the rows of a category level, the
// spinner that turns over a list while it loads, and the remembered heights that steady a table's scrolling.

std::shared_ptr<RxTableViewDataSource> makeTableDataSource();
std::shared_ptr<RxCollectionViewDataSource> makeCollectionDataSource();

// Each list of rows into `table` (none is skipped); the table is held weakly.
rx::Disposable bindDisclosureRows(const rx::Observable<std::optional<std::vector<DisclosureCellModel>>>& rows,
                                  const std::shared_ptr<uikit::UITableView>& table,
                                  const std::shared_ptr<RxTableViewDataSource>& dataSource);

// The spinner shows and the list is faded out over 0.3 s while loading, and the other way round after; the fade
// does nothing once `owner` is gone.
void showListActivity(uikit::UIActivityIndicatorView& spinner, const std::shared_ptr<uikit::UIView>& list, bool active,
                      std::weak_ptr<const void> owner);

// The last shown height of each row, as its estimate when it comes back.
class RowHeights {
public:
    void remember(uikit::IndexPath indexPath, uikit::CGFloat height) { heights_[{indexPath.section, indexPath.row}] = height; }
    uikit::CGFloat estimate(uikit::IndexPath indexPath) const {
        const auto found = heights_.find({indexPath.section, indexPath.row});
        return found == heights_.end() ? uikit::UITableView::automaticDimension : found->second;
    }

private:
    std::map<std::pair<int, int>, uikit::CGFloat> heights_;
};
