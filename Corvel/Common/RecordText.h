#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/Json.h"

namespace corvel {

// A record's writing as compact JSON text.
template <MappedRecord T>
std::string toJsonText(const T& record) {
    return jsonText(record.toJson(WriteOptions{}));
}

// A JSON array of the records' writings.
template <MappedRecord T>
std::string toJsonText(const std::vector<T>& records) {
    Json array = Json::array();
    for (const T& record : records) array.push_back(record.toJson(WriteOptions{}));
    return jsonText(array);
}

// None when the text does not parse, is not a JSON object or does not read as T.
template <MappedRecord T>
std::optional<T> recordFromJsonText(std::string_view text) {
    const std::optional<Json> json = parseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    MappingResult<T> result = T::fromJson(*json);
    if (!result) return std::nullopt;
    return std::move(result).value();
}

// An array of objects gives the records of the objects that read, in order, the others dropped; a single object
// gives a list of its one record when it reads; anything else (an object that does not read, an array holding
// something other than objects, text that does not parse) gives none.
template <MappedRecord T>
std::optional<std::vector<T>> recordsFromJsonText(std::string_view text) {
    const std::optional<Json> json = parseJson(text);
    if (!json) return std::nullopt;
    std::vector<T> records;
    if (json->is_object()) {
        MappingResult<T> result = T::fromJson(*json);
        if (!result) return std::nullopt;
        records.push_back(std::move(result).value());
        return records;
    }
    if (!json->is_array()) return std::nullopt;
    for (const Json& element : *json) {
        if (!element.is_object()) return std::nullopt;
    }
    for (const Json& element : *json) {
        MappingResult<T> result = T::fromJson(element);
        if (result) records.push_back(std::move(result).value());
    }
    return records;
}

}  // namespace corvel
