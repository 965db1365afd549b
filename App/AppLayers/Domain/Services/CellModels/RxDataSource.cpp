/*
 * Turns a cell model into a filled, reusable cell for a table or a collection. The model names its
 * cell class and an optional suffix; the two make a reuse identifier, under which the class is
 * registered and a cell dequeued. The model then fills that cell, and the caller's extra step runs
 * last. The animation presets stand apart from this path and are shared, mutable objects.
 */
#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"

using uikit::AnimationConfiguration;
using uikit::IndexPath;
using uikit::RowAnimation;

namespace {

AnimationConfiguration allRows(RowAnimation animation) {
    return {.insertAnimation = animation, .reloadAnimation = animation, .deleteAnimation = animation};
}

// A missing suffix and an empty one give the same identifier; class "Row" with suffix "Large"
// gives "RowLarge".
std::string reuseIdentifier(const std::string& className, const std::optional<std::string>& suffix) {
    return className + suffix.value_or("");
}

}  // namespace

AnimationConfiguration& RxDataSource::automaticAnimation() {
    // Built once, at the first call. A write through the returned reference is seen by every later
    // caller, so copy it before changing it for one list.
    static AnimationConfiguration configuration = allRows(RowAnimation::automatic);
    return configuration;
}

AnimationConfiguration& RxDataSource::fadeAnimation() {
    static AnimationConfiguration configuration = allRows(RowAnimation::fade);
    return configuration;
}

AnimationConfiguration& RxDataSource::noAnimation() {
    static AnimationConfiguration configuration = allRows(RowAnimation::none);
    return configuration;
}

std::shared_ptr<uikit::UITableViewCell> RxDataSource::dequeueTableCell(uikit::UITableView& tableView,
                                                                       IndexPath indexPath, const BaseCellModel& item,
                                                                       const ConfigureTableCell& configure) {
    auto cell = registerAndDequeue(tableView, item.tableCellType(), item.reuseIdentifierSuffix(), indexPath);
    item.configure(*cell);
    // Runs after the model's own fill, so it finds the content in place and its changes are not
    // overwritten.
    if (configure) configure(item, indexPath, *cell);
    return cell;
}

std::shared_ptr<uikit::UICollectionViewCell> RxDataSource::dequeueCollectionCell(
    uikit::UICollectionView& collectionView, IndexPath indexPath, const BaseCellModel& item,
    const ConfigureCollectionCell& configure) {
    auto cell = registerAndDequeue(collectionView, item.collectionCellType(), item.reuseIdentifierSuffix(), indexPath);
    item.configure(*cell);
    if (configure) configure(item, indexPath, *cell);
    return cell;
}

std::shared_ptr<uikit::UITableViewCell> RxDataSource::registerAndDequeue(
    uikit::UITableView& tableView, const TableCellClass& cellClass, const std::optional<std::string>& identifierSuffix,
    IndexPath indexPath) {
    const auto identifier = reuseIdentifier(cellClass.name(), identifierSuffix);
    // Has to come before the dequeue, which needs a class registered under the identifier.
    cellClass.registerIfNeeded(tableView, identifier);
    return tableView.dequeueReusableCell(identifier, indexPath);
}

std::shared_ptr<uikit::UICollectionViewCell> RxDataSource::registerAndDequeue(
    uikit::UICollectionView& collectionView, const CollectionCellClass& cellClass,
    const std::optional<std::string>& identifierSuffix, IndexPath indexPath) {
    const auto identifier = reuseIdentifier(cellClass.name(), identifierSuffix);
    cellClass.registerIfNeeded(collectionView, identifier);
    return collectionView.dequeueReusableCell(identifier, indexPath);
}
