/*
 * Reads and writes an order with its lines, files and history through one shared declaration.
 */
#include "Corvel/Order/OrderModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// `status` is required although the struct defaults it to processing; that default serves orders
// built in code. `toPay` is the one field marked strictOptional.
const auto& orderMapping() {
    static const auto declaration = mapping<OrderModel>(           //
        field(&OrderModel::id, "id", required),                    //
        field(&OrderModel::number, "number", required),            //
        field(&OrderModel::items, "items", required),              //
        field(&OrderModel::status, "status", required),            //
        field(&OrderModel::toPay, "toPay", strictOptional),        //
        field(&OrderModel::paymentDate, "paymentDate", optional),  //
        field(&OrderModel::files, "files", optional),              //
        field(&OrderModel::history, "history", optional));
    return declaration;
}

}  // namespace

// Test ok() on the result first: value() on a failure makes std::get throw
// std::bad_variant_access.
MappingResult<OrderModel> OrderModel::fromJson(const Json& object) {
    return orderMapping().read(object);
}

Json OrderModel::toJson(const WriteOptions& options) const {
    return orderMapping().write(*this, options);
}

}  // namespace corvel
