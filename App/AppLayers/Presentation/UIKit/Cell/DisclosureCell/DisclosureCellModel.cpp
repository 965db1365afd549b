/*
 * Fills a disclosure row from its model and passes the row's button taps on to the model's relay.
 */
#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellModel.h"

#include "platform/uikit/controls/Streams.h"

void DisclosureCellModel::configure(Cell& cell) const {
    const auto& row = cell.cargoView();
    // Dropping the previous model's subscription first keeps a reused row from reporting to both
    // relays.
    row->setBag(rx::DisposeBag());
    cell.setContainerInsets({});
    row->setTitle(model.title);
    uikit::tap(row->btnAction())
        .subscribe([relay = select](const rx::Unit&) { relay.accept(rx::Unit{}); })
        .disposed(row->bag());
}
