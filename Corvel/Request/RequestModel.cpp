/*
 * Converts a request with its lines and orders between JSON and RequestModel, using one field
 * table for both directions. Lines and orders are read by their own types, but their failures
 * weigh differently here: items is required and orders is optional. A line whose product has no
 * title therefore fails the whole request, while one broken order only leaves the request without
 * its list of orders.
 */
#include "Corvel/Request/RequestModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// deliveryAddress is strictOptional, so it may be unset, but a value of the wrong kind fails the
// request; the fields marked optional, such as status, are just left unset in that case.
const auto& requestMapping() {
    static const auto declaration = mapping<RequestModel>(                               //
        field(&RequestModel::id, "id", required),                                        //
        field(&RequestModel::title, "title", optional),                                  //
        field(&RequestModel::number, "number", optional),                                //
        field(&RequestModel::date, "date", required),                                    //
        field(&RequestModel::contractId, "contractId", optional),                        //
        field(&RequestModel::regionId, "regionId", required),                            //
        field(&RequestModel::deliveryAddress, "deliveryAddress", strictOptional),        //
        field(&RequestModel::items, "items", required),                                  //
        field(&RequestModel::status, "status", optional),                                //
        field(&RequestModel::deliveryComment, "deliveryComment", optional),              //
        field(&RequestModel::total, "total", optional),                                  //
        field(&RequestModel::statusTextColor, "statusTextColor", optional),              //
        field(&RequestModel::statusBackgroundColor, "statusBackgroundColor", optional),  //
        field(&RequestModel::agent, "agent", optional),                                  //
        field(&RequestModel::rating, "rating", optional),                                //
        field(&RequestModel::orders, "orders", optional));
    return declaration;
}

}  // namespace

MappingResult<RequestModel> RequestModel::fromJson(const Json& object) {
    return requestMapping().read(object);
}

Json RequestModel::toJson(const WriteOptions& options) const {
    return requestMapping().write(*this, options);
}

}  // namespace corvel
