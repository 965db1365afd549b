#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/EnumStrings.h"

namespace corvel {

// One sort order of a list query: the property to sort by and the direction.
struct ObjectListSort {
    enum class SortDirectionType { asc, desc };

    std::string property;
    SortDirectionType direction = SortDirectionType::asc;

    static MappingResult<ObjectListSort> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

template <>
inline constexpr auto enumStrings<ObjectListSort::SortDirectionType> = EnumTable<ObjectListSort::SortDirectionType, 2>{{
    {ObjectListSort::SortDirectionType::asc, "ASC"},
    {ObjectListSort::SortDirectionType::desc, "DESC"},
}};

}  // namespace corvel
