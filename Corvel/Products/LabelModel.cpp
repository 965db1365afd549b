#include "Corvel/Products/LabelModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto labelMapping = mapping<LabelModel>(          //
    field(&LabelModel::title, "title", optional),       //
    field(&LabelModel::color, "color", optional));

}  // namespace

MappingResult<LabelModel> LabelModel::fromJson(const Json& object) { return labelMapping.read(object); }

Json LabelModel::toJson(const WriteOptions& options) const { return labelMapping.write(*this, options); }

}  // namespace corvel
