/*
 * Builds the key that shows whether a contact row's content changed, and fills a cell for the row.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactCellModel.h"

#include "platform/rx/Rx.h"
#include "platform/uikit/controls/Streams.h"

std::string ContactCellModel::contentIdentity() const {
    const auto& address = model.model.addressInfo;
    return model.id + "_" + address.title + "_" + address.descriptionText + "_" + address.additionalInfo + "_" +
           model.phoneNumber;
}

void ContactCellModel::configure(Cell& cell) const {
    cell.setContainerInsets(customInset.value_or(uikit::UIEdgeInsets{.top = 8, .left = 20, .bottom = 22, .right = 20}));
    cell.cargoView()->setModel(model.model);
    // Set both ways, as a reused cell may come with the button hidden.
    cell.cargoView()->btnCall()->setHidden(model.phoneNumber.empty());
    // Drops the previous row's binding, and must precede the new one, which this bag holds.
    cell.disposeBag() = rx::DisposeBag();
    uikit::tap(cell.cargoView()->btnCall()).bind(selected).disposed(cell.disposeBag());
}
