#pragma once

#include <string>
#include <vector>

#include "Corvel/Filter/ProductFilterModel.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "server/store/StoreRows.h"

namespace loopback {

// The filters the catalogue offers in every category: brands (any of them), a colour (one), a price range in
// roubles and promotional products only.
// Whether `row` meets every chosen filter; a filter id the store does not offer is refused with 400.
bool meetsFilters(const ProductRow& row, const std::vector<corvel::ProductFilterShort>& chosen);
// The filters offered for `rows`, and as unavailable those that no product meeting the other filters of `chosen`
// leaves a value for.
corvel::ProductFilterModel offeredFilters(const std::vector<ProductRow>& rows,
                                          const std::vector<corvel::ProductFilterShort>& chosen);

}  // namespace loopback
