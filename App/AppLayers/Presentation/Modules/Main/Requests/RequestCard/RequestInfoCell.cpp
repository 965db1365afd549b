/*
 * Gives the cell's view its model before update draws it, and its output before bind connects the
 * taps.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoCell.h"

void RequestInfoCell::configure(Cell& cell) const {
    cell.setContainerInsets({.top = 0, .left = 20, .bottom = 16, .right = 20});
    const auto& view = cell.cargoView();
    view->setModel(model.model);
    view->update();
    view->setOutput(model.output);
    view->bind();
}
