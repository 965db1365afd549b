#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/CellModels/BaseCellModel.h"
#include "platform/uikit/lists/IndexPath.h"
#include "platform/uikit/lists/SectionedAnimatedDataSource.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UITableView.h"

// What the cell factories of the animated lists share: dequeuing and filling a model's cell, and the row
// animations the lists choose from.
class RxDataSource {
public:
    RxDataSource() = delete;

    // Made on first use; a list may change its copy.
    static uikit::AnimationConfiguration& automaticAnimation();
    static uikit::AnimationConfiguration& fadeAnimation();
    static uikit::AnimationConfiguration& noAnimation();

    using ConfigureTableCell = std::function<void(const BaseCellModel&, uikit::IndexPath, uikit::UITableViewCell&)>;
    using ConfigureCollectionCell =
        std::function<void(const BaseCellModel&, uikit::IndexPath, uikit::UICollectionViewCell&)>;

    // The model's cell for `indexPath`, filled by the model and then by `configure` when given.
    static std::shared_ptr<uikit::UITableViewCell> dequeueTableCell(uikit::UITableView& tableView,
                                                                    uikit::IndexPath indexPath,
                                                                    const BaseCellModel& item,
                                                                    const ConfigureTableCell& configure = {});
    static std::shared_ptr<uikit::UICollectionViewCell> dequeueCollectionCell(
        uikit::UICollectionView& collectionView, uikit::IndexPath indexPath, const BaseCellModel& item,
        const ConfigureCollectionCell& configure = {});

    // A cell of `cellClass` under the class name followed by the suffix, registered with the view first if
    // the view has not met that identifier yet.
    static std::shared_ptr<uikit::UITableViewCell> registerAndDequeue(uikit::UITableView& tableView,
                                                                      const TableCellClass& cellClass,
                                                                      const std::optional<std::string>& identifierSuffix,
                                                                      uikit::IndexPath indexPath);
    static std::shared_ptr<uikit::UICollectionViewCell> registerAndDequeue(
        uikit::UICollectionView& collectionView, const CollectionCellClass& cellClass,
        const std::optional<std::string>& identifierSuffix, uikit::IndexPath indexPath);
};
