#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterTagCellModel.h"

// Length first, so that no id can make two different keys read alike.
std::string FilterTagCellModel::identityOf(const FilterValueKey& key) {
    return std::to_string(key.filterId.size()) + ":" + key.filterId + "_" + key.valueId;
}

std::string FilterTagCellModel::contentIdentity() const {
    return identity() + "_" + model.title;
}

void FilterTagCellModel::configure(Cell& cell) const {
    auto& chip = *cell.cargoView();
    // A reused cell must report taps only to this model's relay.
    chip.bag() = rx::DisposeBag();
    chip.setupBindings();
    cell.setContainerInsets(uikit::UIEdgeInsets{0, 0, 0, 0});
    chip.setTitle(model.title);
    chip.lblTitle()->setText(model.title);
    chip.btnTap().bind(tapClose).disposed(chip.bag());
}
