/*
 * Fills a cell with one transaction, keeping 32 points free below it.
 */
#include "App/AppLayers/Presentation/UIKit/Views/TransactionView/TransactionCellModel.h"

void TransactionCellModel::configure(Cell& cell) const {
    cell.setContainerInsets({.top = 0, .left = 20, .bottom = 32, .right = 20});
    cell.cargoView()->setModel(model.model);
}
