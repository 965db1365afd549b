#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Corvel/Common/DecimalTransform.h"
#include "Corvel/Common/EnumStrings.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Common/MappingResult.h"

namespace corvel {

// Writing setting; a record written inside another inherits the setting in force there.
struct WriteOptions {
    bool includeAbsentValues = false;
};

// What a codec reports when a value does not read; the field adds the key and the value found.
struct ReadError {
    MappingFailureReason reason = MappingFailureReason::anotherType;
    std::string cause;
};

// A codec turns one JSON value into a field value and back:
//   using Value = ...;
//   static bool read(const Json& json, Value& out, ReadError& error);  // false: the value does not read
//   static bool write(const Value& value, Json& out, const WriteOptions& options);  // false: nothing to write
// The codecs below cover every type of a record table; a field picks one by its type (CodecFor) unless its
// declaration names a transform or a codec of its own.

// A record that reads itself from a JSON object and writes itself back.
template <class T>
concept MappedRecord = requires(const T& record, const Json& json, const WriteOptions& options) {
    { T::fromJson(json) } -> std::same_as<MappingResult<T>>;
    { record.toJson(options) } -> std::same_as<Json>;
};

// A record that is only ever encoded, under keys equal to its field names.
template <class T>
concept BodyRecord = requires(const T& record) {
    { record.encode() } -> std::same_as<Json>;
};

// A value transform: fromJson(const Json* or nullptr) gives the value or none; toJson gives what is written or none.
template <class T>
concept Transform = requires(const T& transform, const Json* json) {
    {transform.fromJson(json)};
};

struct StringCodec {
    using Value = std::string;
    static bool read(const Json& json, std::string& out, ReadError&) {
        if (!json.is_string()) return false;
        out = json.get_ref<const std::string&>();
        return true;
    }
    static bool write(const std::string& value, Json& out, const WriteOptions&) {
        out = value;
        return true;
    }
};

// A whole JSON number within 64 bits; 5.0 counts as whole.
struct IntegerCodec {
    using Value = std::int64_t;
    static bool read(const Json& json, std::int64_t& out, ReadError&) {
        switch (json.type()) {
            case Json::value_t::number_integer:
                out = json.get<std::int64_t>();
                return true;
            case Json::value_t::number_unsigned: {
                const auto value = json.get<std::uint64_t>();
                if (value > static_cast<std::uint64_t>(INT64_MAX)) return false;
                out = static_cast<std::int64_t>(value);
                return true;
            }
            case Json::value_t::number_float: {
                const double value = json.get<double>();
                // Below 2^63 in magnitude, so the conversion is exact and defined.
                if (value != std::trunc(value) || !(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) {
                    return false;
                }
                out = static_cast<std::int64_t>(value);
                return true;
            }
            default:
                return false;
        }
    }
    static bool write(std::int64_t value, Json& out, const WriteOptions&) {
        out = value;
        return true;
    }
};

struct DoubleCodec {
    using Value = double;
    static bool read(const Json& json, double& out, ReadError&) {
        if (!json.is_number()) return false;
        out = json.get<double>();
        return true;
    }
    static bool write(double value, Json& out, const WriteOptions&) {
        out = value;
        return true;
    }
};

struct BoolCodec {
    using Value = bool;
    static bool read(const Json& json, bool& out, ReadError&) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    }
    static bool write(bool value, Json& out, const WriteOptions&) {
        out = value;
        return true;
    }
};

// Any JSON value, kept as it is.
struct AnyJsonCodec {
    using Value = Json;
    static bool read(const Json& json, Json& out, ReadError&) {
        out = json;
        return true;
    }
    static bool write(const Json& value, Json& out, const WriteOptions&) {
        out = value;
        return true;
    }
};

template <StringEnum E>
struct EnumCodec {
    using Value = E;
    static bool read(const Json& json, E& out, ReadError&) {
        if (!json.is_string()) return false;
        const auto value = enumFromString<E>(json.get_ref<const std::string&>());
        if (!value) return false;
        out = *value;
        return true;
    }
    static bool write(E value, Json& out, const WriteOptions&) {
        out = std::string(toString(value));
        return true;
    }
};

template <MappedRecord T>
struct RecordCodec {
    using Value = T;
    static bool read(const Json& json, T& out, ReadError& error) {
        if (!json.is_object()) return false;
        MappingResult<T> result = T::fromJson(json);
        if (!result) {
            error.cause = result.failure().description();
            return false;
        }
        out = std::move(result).value();
        return true;
    }
    static bool write(const T& value, Json& out, const WriteOptions& options) {
        out = value.toJson(options);
        return true;
    }
};

template <BodyRecord T>
struct BodyCodec {
    using Value = T;
    static bool write(const T& value, Json& out, const WriteOptions&) {
        out = value.encode();
        return true;
    }
};

template <class Element>
struct ToJsonValue {
    static Json make(const Element& value) { return Json(value); }
};
template <>
struct ToJsonValue<Decimal> {
    static Json make(const Decimal& value) { return decimalJson(value); }
};

// A field through a transform: a value the transform gives none for does not read.
template <Transform T>
struct TransformCodec {
    using Value = typename decltype(T{}.fromJson(nullptr))::value_type;
    static bool read(const Json& json, Value& out, ReadError& error) {
        auto value = T{}.fromJson(&json);
        if (!value) {
            error.reason = MappingFailureReason::transformGaveNone;
            return false;
        }
        out = std::move(*value);
        return true;
    }
    static bool write(const Value& value, Json& out, const WriteOptions&) {
        const auto written = T{}.toJson(std::optional<Value>(value));
        if (!written) return false;
        out = ToJsonValue<std::remove_cvref_t<decltype(*written)>>::make(*written);
        return true;
    }
};

// A JSON array whose every element reads; the first element that does not read fails the whole list.
template <class ElementCodec>
struct ListCodec {
    using Value = std::vector<typename ElementCodec::Value>;
    static bool read(const Json& json, Value& out, ReadError& error) {
        if (!json.is_array()) return false;
        out.clear();
        out.reserve(json.size());
        std::size_t index = 0;
        for (const Json& element : json) {
            ReadError elementError;
            if (!ElementCodec::read(element, out.emplace_back(), elementError)) {
                error.reason = MappingFailureReason::listElementFailed;
                error.cause = "element " + std::to_string(index) + " (" + describeJson(element) + ")" +
                              (elementError.cause.empty() ? "" : ": " + elementError.cause);
                return false;
            }
            ++index;
        }
        return true;
    }
    static bool write(const Value& value, Json& out, const WriteOptions& options) {
        out = Json::array();
        for (const auto& element : value) {
            Json written;
            if (!ElementCodec::write(element, written, options)) written = nullptr;
            out.push_back(std::move(written));
        }
        return true;
    }
};

// A JSON object whose every member reads.
template <class ElementCodec>
struct MapCodec {
    using Value = std::map<std::string, typename ElementCodec::Value>;
    static bool read(const Json& json, Value& out, ReadError& error) {
        if (!json.is_object()) return false;
        out.clear();
        for (const auto& [key, member] : json.items()) {
            ReadError memberError;
            if (!ElementCodec::read(member, out[key], memberError)) {
                error.cause = "member \"" + key + "\" (" + describeJson(member) + ")";
                return false;
            }
        }
        return true;
    }
    static bool write(const Value& value, Json& out, const WriteOptions& options) {
        out = Json::object();
        for (const auto& [key, element] : value) {
            Json written;
            if (!ElementCodec::write(element, written, options)) written = nullptr;
            out[key] = std::move(written);
        }
        return true;
    }
};

// The codec of a field type, as the type table of the records says.
template <class V>
struct CodecForType;
template <>
struct CodecForType<std::string> {
    using Type = StringCodec;
};
template <>
struct CodecForType<std::int64_t> {
    using Type = IntegerCodec;
};
template <>
struct CodecForType<double> {
    using Type = DoubleCodec;
};
template <>
struct CodecForType<bool> {
    using Type = BoolCodec;
};
template <>
struct CodecForType<Json> {
    using Type = AnyJsonCodec;
};
template <>
struct CodecForType<Decimal> {
    using Type = TransformCodec<DecimalTransform>;
};
template <StringEnum E>
struct CodecForType<E> {
    using Type = EnumCodec<E>;
};
template <MappedRecord T>
struct CodecForType<T> {
    using Type = RecordCodec<T>;
};
template <BodyRecord T>
requires(!MappedRecord<T>) struct CodecForType<T> {
    using Type = BodyCodec<T>;
};
template <class E>
struct CodecForType<std::vector<E>> {
    using Type = ListCodec<typename CodecForType<E>::Type>;
};
template <class E>
struct CodecForType<std::map<std::string, E>> {
    using Type = MapCodec<typename CodecForType<E>::Type>;
};

template <class V>
using CodecFor = typename CodecForType<V>::Type;

}  // namespace corvel
