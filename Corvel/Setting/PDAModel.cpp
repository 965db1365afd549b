/*
 * Maps the delivered text to and from JSON; its single field is required, so an answer without a
 * readable pdaText is an error, not an empty text.
 */
#include "Corvel/Setting/PDAModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& pdaModelMapping() {
    static const auto declaration = mapping<PDAModel>(field(&PDAModel::pdaText, "pdaText", required));
    return declaration;
}

}  // namespace

MappingResult<PDAModel> PDAModel::fromJson(const Json& object) {
    return pdaModelMapping().read(object);
}

Json PDAModel::toJson(const WriteOptions& options) const {
    return pdaModelMapping().write(*this, options);
}

}  // namespace corvel
