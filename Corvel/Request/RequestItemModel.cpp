/*
 * Maps a request line to and from JSON; quantity and product are both required, so a product that
 * fails its own mapping, for instance for lack of a title, fails the line too.
 */
#include "Corvel/Request/RequestItemModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& requestItemMapping() {
    static const auto declaration = mapping<RequestItemModel>(     //
        field(&RequestItemModel::quantity, "quantity", required),  //
        field(&RequestItemModel::product, "product", required));
    return declaration;
}

}  // namespace

MappingResult<RequestItemModel> RequestItemModel::fromJson(const Json& object) {
    return requestItemMapping().read(object);
}

Json RequestItemModel::toJson(const WriteOptions& options) const {
    return requestItemMapping().write(*this, options);
}

}  // namespace corvel
