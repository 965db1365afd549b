/*
 * Assembles the JSON of a list query step by step: the constructor sets the type, chained calls
 * each fill one key, and json() gives the result. All calls write into the same object, so a later
 * call for a key replaces what an earlier one put there.
 */
#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"

#include "Corvel/API/APIParams/ObjectList/ObjectListPageQuery.h"

namespace corvel {

namespace {

constexpr WriteOptions includeAbsent{.includeAbsentValues = true};

}  // namespace

ListQueryEnvelope::ListQueryEnvelope(std::string_view type) : json_{{"type", std::string(type)}} {}

// A present sort becomes a list of one. Without one, the flag decides: false writes [], true
// leaves the key as it was.
ListQueryEnvelope& ListQueryEnvelope::sort(const std::optional<ObjectListSort>& sort, bool leaveOutWhenAbsent) {
    if (sort) {
        slotFor(json_, "query.sort") = Json::array({sort->toJson(includeAbsent)});
    } else if (!leaveOutWhenAbsent) {
        emptySort();
    }
    return *this;
}

ListQueryEnvelope& ListQueryEnvelope::emptySort() {
    slotFor(json_, "query.sort") = Json::array();
    return *this;
}

ListQueryEnvelope& ListQueryEnvelope::conditions(const std::vector<ObjectListCondition>& conditions) {
    Json array = Json::array();
    for (const auto& condition : conditions) array.push_back(condition.toJson(includeAbsent));
    slotFor(json_, "query.conditions") = std::move(array);
    return *this;
}

// An absent choice writes nothing, while a present but empty vector writes [], so the two are not
// interchangeable.
ListQueryEnvelope& ListQueryEnvelope::filters(const std::optional<std::vector<ProductFilterShort>>& filters) {
    if (!filters) return *this;
    Json array = Json::array();
    for (const auto& filter : *filters) array.push_back(filter.toJson(includeAbsent));
    slotFor(json_, "query.filters") = std::move(array);
    return *this;
}

ListQueryEnvelope& ListQueryEnvelope::emptyFilters() {
    slotFor(json_, "query.filters") = Json::array();
    return *this;
}

ListQueryEnvelope& ListQueryEnvelope::nullPageQuery() {
    json_["pageQuery"] = nullptr;
    return *this;
}

// Without a last id, a null set earlier by nullPageQuery() stays. That call must therefore come
// first: in the other order its null would overwrite the offset.
ListQueryEnvelope& ListQueryEnvelope::pageQuery(const std::optional<std::string>& lastFetchedId,
                                                std::string_view offsetType) {
    if (lastFetchedId) {
        const ObjectListPageQuery page{.offsetId =
                                           ObjectOffsetId{.id = lastFetchedId, .type = std::string(offsetType)}};
        json_["pageQuery"] = page.toJson(includeAbsent);
    }
    return *this;
}

ObjectListCondition referenceCondition(std::string property, const std::string& id, const std::string& type) {
    return ObjectListCondition{.property = std::move(property),
                               .value = std::vector<Json>{referenceJson(id, type)},
                               .comparisonOperator = "="};
}

}  // namespace corvel
