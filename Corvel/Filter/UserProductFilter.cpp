/*
 * Reads and writes a saved filter set through one shared declaration.
 */
#include "Corvel/Filter/UserProductFilter.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The saved choice nests three levels: this record, its ProductFilterShort entries and their
// ProductFilterValue lists. A change to the keys of either inner record therefore changes the
// saved form too.
const auto& userFilterMapping() {
    static const auto declaration = mapping<UserProductFilter>(         //
        field(&UserProductFilter::name, "name", required),              //
        field(&UserProductFilter::categoryId, "categoryId", required),  //
        field(&UserProductFilter::values, "values", required),          //
        field(&UserProductFilter::newName, "newName", optional));
    return declaration;
}

}  // namespace

MappingResult<UserProductFilter> UserProductFilter::fromJson(const Json& object) {
    return userFilterMapping().read(object);
}

Json UserProductFilter::toJson(const WriteOptions& options) const {
    return userFilterMapping().write(*this, options);
}

}  // namespace corvel
