#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/CellModels/BaseCellModel.h"

// The item of every animated list: rows are keyed by the model's identity, and a row whose two strings are
// unchanged is left alone by an update.
struct RxCellModel {
    std::shared_ptr<const BaseCellModel> model;

    std::string identity() const { return model->identity(); }
    bool operator==(const RxCellModel& other) const {
        return model->identity() == other.model->identity() &&
               model->contentIdentity() == other.model->contentIdentity();
    }
};
