#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvel/API/APIParams/ObjectList/ObjectListCondition.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {

// Builds the JSON object that a list query sends: "type", "query.sort", "query.conditions", "query.filters" and
// "pageQuery", every nested record written with its absent values as null.
class ListQueryEnvelope {
public:
    explicit ListQueryEnvelope(std::string_view type);

    // [sort] when there is one; otherwise [] or, with leaveOutWhenAbsent, no key.
    ListQueryEnvelope& sort(const std::optional<ObjectListSort>& sort, bool leaveOutWhenAbsent);
    ListQueryEnvelope& emptySort();
    ListQueryEnvelope& conditions(const std::vector<ObjectListCondition>& conditions);
    // The chosen filters, or no key when there are none.
    ListQueryEnvelope& filters(const std::optional<std::vector<ProductFilterShort>>& filters);
    ListQueryEnvelope& emptyFilters();
    ListQueryEnvelope& nullPageQuery();
    // {"offsetId": {"id": lastFetchedId, "type": offsetType}} when there is a last id; otherwise nothing changes.
    ListQueryEnvelope& pageQuery(const std::optional<std::string>& lastFetchedId, std::string_view offsetType);

    const Json& json() const { return json_; }

private:
    Json json_;
};

// {"property": property, "value": [{"id": id, "type": type}], "comparisonOperator": "="}
ObjectListCondition referenceCondition(std::string property, const std::string& id, const std::string& type);

}  // namespace corvel
