/*
 * Draws one request as a card and builds a text from its id and shown fields, so that a change in
 * one of them gives a different text.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestCellModel.h"

std::string RequestCellModel::contentIdentity() const {
    const RequestView::Model& shown = model.requestModel;
    const auto& style = shown.status.style;
    std::string text = model.id;
    // An author gets a leading plus and a missing one becomes a bare dash, so an author written
    // "-" gives "+-" and still differs from no author.
    for (const std::string& part :
         {style.textColor().description() + "/" + style.backgroundColor().description(),
          std::string(shown.isShowPaymentButton ? "true" : "false"), shown.date, shown.numberRequest, shown.price,
          shown.status.title, shown.author ? "+" + *shown.author : std::string("-"),
          shown.rating ? std::to_string(*shown.rating) : std::string("-")}) {
        text += '_';
        text += part;
    }
    return text;
}

void RequestCellModel::configure(Cell& cell) const {
    cell.setContainerInsets({0, 20, 20, 20});
    cell.updateCargoConstraints();
    RequestView& view = *cell.cargoView();
    view.setModel(model.requestModel);
    view.setOutput(model.output);
}
