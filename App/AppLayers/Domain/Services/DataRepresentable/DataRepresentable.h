#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Raw bytes.
struct Data {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Data&, const Data&) = default;
};

// Conversions between values and bytes: `DataRepresentable<T>::make(data)` gives the value or none, and
// `DataRepresentable<T>::data(value)` its bytes or none. Numbers, booleans, dictionaries and arrays travel as
// CBOR, read by a parser that builds plain values only, so bytes from anywhere are safe to read.
template <class T>
struct DataRepresentable;

template <>
struct DataRepresentable<Data> {
    // Empty bytes hold no value.
    static std::optional<Data> make(const Data& data);
    static std::optional<Data> data(const Data& value) { return value; }
};

template <>
struct DataRepresentable<std::string> {
    // None unless the bytes are valid UTF-8.
    static std::optional<std::string> make(const Data& data);
    // None unless the text is valid UTF-8.
    static std::optional<Data> data(const std::string& value);
};

namespace data_representable_detail {

std::optional<nlohmann::json> decoded(const Data& data);
std::optional<Data> encoded(const nlohmann::json& value);

// Values of the JSON data model, read back only when the decoded value has exactly the asked-for shape.
template <class T>
struct CborRepresentable {
    static std::optional<T> make(const Data& data) {
        const auto json = decoded(data);
        if (!json) return std::nullopt;
        try {
            if constexpr (std::is_same_v<T, bool>) {
                if (!json->is_boolean()) return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                if (!json->is_number_integer()) return std::nullopt;
            }
            return json->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
    static std::optional<Data> data(const T& value) {
        try {
            return encoded(nlohmann::json(value));
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
};

}  // namespace data_representable_detail

template <>
struct DataRepresentable<std::int64_t> : data_representable_detail::CborRepresentable<std::int64_t> {};
template <>
struct DataRepresentable<bool> : data_representable_detail::CborRepresentable<bool> {};
template <class V>
struct DataRepresentable<std::map<std::string, V>>
    : data_representable_detail::CborRepresentable<std::map<std::string, V>> {};
template <class V>
struct DataRepresentable<std::vector<V>> : data_representable_detail::CborRepresentable<std::vector<V>> {};
