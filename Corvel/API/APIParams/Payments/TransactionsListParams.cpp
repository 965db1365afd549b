/*
 * Reads a transaction query from its plain fields but writes it as a full list query envelope, so
 * toJson output does not read back through fromJson.
 */
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& transactionsListParamsMapping() {
    static const auto declaration =
        mapping<TransactionsListParams>(field(&TransactionsListParams::lastFetchedId, "lastFetchedId", optional),
                                        field(&TransactionsListParams::sort, "sort", optional));
    return declaration;
}

}  // namespace

MappingResult<TransactionsListParams> TransactionsListParams::fromJson(const Json& object) {
    return transactionsListParamsMapping().read(object);
}

// nullPageQuery() comes before pageQuery() so that the first page sends null and a later page
// replaces it with the offset.
Json TransactionsListParams::toJson(const WriteOptions&) const {
    return ListQueryEnvelope("Transaction")
        .sort(sort, false)
        .conditions({})
        .nullPageQuery()
        .pageQuery(lastFetchedId, "Transaction")
        .json();
}

}  // namespace corvel
