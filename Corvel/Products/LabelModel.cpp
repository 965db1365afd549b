/*
 * Maps a label to and from JSON through one table; both fields are optional, so a colour that does
 * not read is dropped while the title is kept.
 */
#include "Corvel/Products/LabelModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& labelMapping() {
    static const auto declaration = mapping<LabelModel>(  //
        field(&LabelModel::title, "title", optional),     //
        field(&LabelModel::color, "color", optional));
    return declaration;
}

}  // namespace

MappingResult<LabelModel> LabelModel::fromJson(const Json& object) {
    return labelMapping().read(object);
}

Json LabelModel::toJson(const WriteOptions& options) const {
    return labelMapping().write(*this, options);
}

}  // namespace corvel
