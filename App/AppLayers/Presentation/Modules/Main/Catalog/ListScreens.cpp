/*
 * Holds the shared plumbing of the list screens. The two factories make data sources that fade
 * their changes and let the item's own model decide which cell is dequeued. bindDisclosureRows
 * feeds such a table source from an observable, and showListActivity swaps the list with a
 * spinner.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ListScreens.h"

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SingleSection.h"

std::shared_ptr<RxTableViewDataSource> makeTableDataSource() {
    return std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& view, uikit::IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(view, indexPath, *item.model);
        });
}

std::shared_ptr<RxCollectionViewDataSource> makeCollectionDataSource() {
    return std::make_shared<RxCollectionViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxCollectionViewDataSource&, uikit::UICollectionView& view, uikit::IndexPath indexPath,
           const RxCellModel& item) { return RxDataSource::dequeueCollectionCell(view, indexPath, *item.model); });
}

rx::Disposable bindDisclosureRows(const rx::Observable<std::optional<std::vector<DisclosureCellModel>>>& rows,
                                  const std::shared_ptr<uikit::UITableView>& table,
                                  const std::shared_ptr<RxTableViewDataSource>& dataSource) {
    // Null values are dropped, so the table keeps its rows until a real list arrives; an empty
    // list still passes through. The closure owns the data source but not the table.
    return rows.compactMap().subscribe(
        [dataSource, weakTable = std::weak_ptr(table)](const std::vector<DisclosureCellModel>& list) {
            const auto strong = weakTable.lock();
            if (!strong) return;
            std::vector<std::shared_ptr<const BaseCellModel>> cells;
            cells.reserve(list.size());
            for (const auto& row : list) cells.push_back(std::make_shared<const DisclosureCellModel>(row));
            dataSource->setSections(*strong, makeSingleSection(cells));
        });
}

void showListActivity(uikit::UIActivityIndicatorView& spinner, const std::shared_ptr<uikit::UIView>& list, bool active,
                      std::weak_ptr<const void> owner) {
    spinner.setHidden(!active);
    spinner.setAlpha(active ? 1 : 0);
    if (active) spinner.startAnimating();
    // Sets the starting point of the fade first: loading goes from 1 to 0, finishing from 0 to 1.
    // Without it, a list already at its target would not visibly fade.
    list->setAlpha(active ? 1 : 0);
    uikit::UIView::animate(0.3, [owner = std::move(owner), list, active] {
        if (owner.expired()) return;
        list->setAlpha(active ? 0 : 1);
    });
}
