/*
 * Turns the JSON body of a list request into a checked ListQuery and cuts a finished list into
 * pages. ListQuery::read refuses at the first part that does not fit, so the conditions it returns
 * have both a property and values, which ListQuery::values dereferences without asking again. A
 * handler reads the query, picks its rows by the conditions and passes their ids with offsetId to
 * pageOf. Pages are found by the id of the last item held, so the list must be built in the same
 * order for each page.
 */
#include "server/store/ListQuery.h"

#include <algorithm>

#include "Corvel/API/APIParams/ObjectList/ObjectListPageQuery.h"
#include "server/store/Context.h"

namespace loopback {
namespace {

// Null and absent are treated alike. The pointer leads into `object`, which must outlive it.
const corvel::Json* member(const corvel::Json& object, std::string_view path) {
    const corvel::Json* found = corvel::lookup(object, path);
    return found && !found->is_null() ? found : nullptr;
}

const corvel::Json& arrayAt(const corvel::Json& object, std::string_view path) {
    // Static, because the function returns a reference that must stay valid after the call.
    static const corvel::Json empty = corvel::Json::array();
    const corvel::Json* found = member(object, path);
    if (!found) return empty;
    if (!found->is_array()) refuse(400, "Bad request: \"" + std::string(path) + "\" is not a list");
    return *found;
}

}  // namespace

ListQuery ListQuery::read(const corvel::Json& body, std::initializer_list<std::string_view> properties) {
    ListQuery query;
    // A "type" that is not text is passed over and leaves the field empty, unlike the parts below,
    // which are refused.
    if (const auto* type = member(body, "type"); type && type->is_string()) query.type = type->get<std::string>();
    if (const auto* query_ = member(body, "query"); query_ && !query_->is_object()) {
        refuse(400, "Bad request: \"query\" is not an object");
    }
    const auto& sorts = arrayAt(body, "query.sort");
    if (sorts.size() > 1) refuse(400, "Bad request: one sort order at most");
    if (!sorts.empty()) {
        // Only objects go to fromJson; any other element is turned into a failure by hand, so that
        // both cases end in the same refusal with a description.
        auto sort = sorts[0].is_object() ? corvel::ObjectListSort::fromJson(sorts[0])
                                         : corvel::MappingResult<corvel::ObjectListSort>(corvel::MappingFailure{
                                               "query.sort", corvel::describeJson(sorts[0]),
                                               corvel::MappingFailureReason::anotherType, {}});
        if (!sort) refuse(400, "Bad request: query.sort: " + sort.failure().description());
        query.sort = std::move(sort).value();
    }
    for (const auto& element : arrayAt(body, "query.conditions")) {
        if (!element.is_object()) refuse(400, "Bad request: a condition is not an object");
        auto condition = corvel::ObjectListCondition::fromJson(element);
        if (!condition || !condition->property || !condition->value) {
            refuse(400, "Bad request: a condition needs a property and values");
        }
        // Passing over an unknown property would send the client an unfiltered list that looks
        // filtered.
        if (std::find(properties.begin(), properties.end(), *condition->property) == properties.end()) {
            refuse(400, "Bad request: no condition on \"" + *condition->property + "\"");
        }
        query.conditions.push_back(std::move(condition).value());
    }
    for (const auto& element : arrayAt(body, "query.filters")) {
        auto filter = element.is_object() ? corvel::ProductFilterShort::fromJson(element)
                                          : corvel::MappingResult<corvel::ProductFilterShort>(corvel::MappingFailure{
                                                "query.filters", corvel::describeJson(element),
                                                corvel::MappingFailureReason::anotherType, {}});
        // The id is required here because the product filters dereference it without a check.
        if (!filter || !filter->id) refuse(400, "Bad request: a filter needs an id");
        query.filters.push_back(std::move(filter).value());
    }
    if (const auto* page = member(body, "pageQuery")) {
        if (!page->is_object()) refuse(400, "Bad request: \"pageQuery\" is not an object");
        const auto* id = member(*page, "offsetId.id");
        // A page query without an offset id is accepted and means the first page.
        if (id && !id->is_string()) refuse(400, "Bad request: the offset id is not text");
        if (id) query.offsetId = id->get<std::string>();
    }
    return query;
}

// The first condition on the property decides; a later one on the same property is not looked at.
// A condition with an empty list gives an empty vector, which callers can tell from no condition
// at all.
std::optional<std::vector<std::string>> ListQuery::values(std::string_view property) const {
    for (const auto& condition : conditions) {
        if (*condition.property != property) continue;
        std::vector<std::string> texts;
        for (const auto& value : *condition.value) {
            if (value.is_string()) {
                texts.push_back(value.get<std::string>());
            } else if (const auto* id = value.is_object() ? member(value, "id") : nullptr; id && id->is_string()) {
                texts.push_back(id->get<std::string>());
            } else {
                refuse(400, "Bad request: a value of \"" + std::string(property) + "\" is neither text nor a reference");
            }
        }
        return texts;
    }
    return std::nullopt;
}

std::optional<std::string> ListQuery::value(std::string_view property) const {
    auto found = values(property);
    if (!found) return std::nullopt;
    // An empty list is refused as well as a longer one; only a missing condition gives none.
    if (found->size() != 1) refuse(400, "Bad request: \"" + std::string(property) + "\" takes one value");
    return found->front();
}

corvel::Json pageOf(const std::vector<std::string>& ids, const std::optional<std::string>& after,
                    std::optional<std::int64_t> count, const std::function<corvel::Json(std::size_t)>& item) {
    std::size_t start = 0;
    if (after) {
        const auto found = std::find(ids.begin(), ids.end(), *after);
        if (found == ids.end()) refuse(404, "No item " + *after + " in this list");
        // The page starts one past the item found. If that was the last item, the page is empty
        // and marked as the last.
        start = static_cast<std::size_t>(found - ids.begin()) + 1;
    }
    // With 45 ids and the 40th as offset, start is 40 and end is 45, the last page. A list of
    // exactly 20 ends on its first page, with no empty page after it.
    const std::size_t end = std::min(ids.size(), start + pageSize);
    corvel::Json page{{"items", corvel::Json::array()}, {"isLastPage", end >= ids.size()}};
    for (std::size_t i = start; i < end; ++i) page["items"].push_back(item(i));
    if (count) page["productsCount"] = *count;
    return page;
}

corvel::Json pageOf(const ListItems& items, const std::optional<std::string>& after, std::optional<std::int64_t> count) {
    std::vector<std::string> ids;
    for (const auto& [id, json] : items) ids.push_back(id);
    // The ids were collected in the order of the items, so an index into one fits the other.
    return pageOf(ids, after, count, [&](std::size_t i) { return items[i].second; });
}

}  // namespace loopback
