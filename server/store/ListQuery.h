#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Corvel/API/APIParams/ObjectList/ObjectListCondition.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace loopback {

// A list query as the client writes it: "type", "query.sort", "query.conditions", "query.filters", "pageQuery".
struct ListQuery {
    std::string type;
    std::optional<corvel::ObjectListSort> sort{};
    std::vector<corvel::ObjectListCondition> conditions{};
    std::vector<corvel::ProductFilterShort> filters{};
    // The id of the last item the client holds.
    std::optional<std::string> offsetId{};

    // Refuses with 400 a body whose parts do not read, and one with a condition on a property not in `properties`.
    static ListQuery read(const corvel::Json& body, std::initializer_list<std::string_view> properties);

    // The values of the condition on `property`: plain strings as they are, references by their "id". None when
    // there is no such condition.
    std::optional<std::vector<std::string>> values(std::string_view property) const;
    // The single value of the condition on `property`; refused with 400 when it has another count.
    std::optional<std::string> value(std::string_view property) const;
};

// Items of a list in their order, each with its id.
using ListItems = std::vector<std::pair<std::string, corvel::Json>>;

inline constexpr std::size_t pageSize = 20;

// The page after the item `after` (the first page without one) as a GetObjectListResponse writing; an offset
// id that is not in the list is refused with 404.
corvel::Json pageOf(const ListItems& items, const std::optional<std::string>& after,
                    std::optional<std::int64_t> count = std::nullopt);
// The same for a list known by its ids, writing only the items of the page (`item` gets an index into `ids`).
corvel::Json pageOf(const std::vector<std::string>& ids, const std::optional<std::string>& after,
                    std::optional<std::int64_t> count, const std::function<corvel::Json(std::size_t)>& item);

}  // namespace loopback
