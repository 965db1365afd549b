/*
 * Fills a menu cell with its title and removes the container insets.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/MenuCellModel.h"

void MenuCellModel::configure(Cell& cell) const {
    cell.setContainerInsets({});
    cell.cargoView()->setTitle(model.title);
}
