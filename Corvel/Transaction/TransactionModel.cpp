/*
 * Maps a payment transaction to and from JSON through one field table. The id, total and both
 * required numbers must read, or the transaction fails. orderNumber and date may be unset, yet a
 * value of the wrong kind in either fails it too, so a missing date is accepted but a malformed
 * one is not.
 */
#include "Corvel/Transaction/TransactionModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& transactionMapping() {
    static const auto declaration = mapping<TransactionModel>(                 //
        field(&TransactionModel::id, "id", required),                          //
        field(&TransactionModel::total, "total", required),                    //
        field(&TransactionModel::requestNumber, "requestNumber", required),    //
        field(&TransactionModel::number, "number", required),                  //
        field(&TransactionModel::orderNumber, "orderNumber", strictOptional),  //
        field(&TransactionModel::date, "date", strictOptional));
    return declaration;
}

}  // namespace

MappingResult<TransactionModel> TransactionModel::fromJson(const Json& object) {
    return transactionMapping().read(object);
}

Json TransactionModel::toJson(const WriteOptions& options) const {
    return transactionMapping().write(*this, options);
}

}  // namespace corvel
