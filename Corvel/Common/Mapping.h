#pragma once

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Corvel/Common/Codecs.h"

// A mapped record is a plain struct with a reading and a writing, both made from one declaration in its source:
//
//   // Office.h
//   struct Office {
//       std::string id;
//       std::optional<double> lat{};
//       static MappingResult<Office> fromJson(const Json& object);
//       Json toJson(const WriteOptions& options = {}) const;
//   };
//   // Office.cpp: the declaration is a function-local static, so it exists before its first use whatever the
//   // order in which translation units are initialised.
//   const auto& officeMapping() {
//       static const auto declaration = mapping<Office>(          // fields in reading order
//           field(&Office::id, "id", required),
//           field(&Office::lat, "lat", optional, DoubleTransform{}));
//       return declaration;
//   }
//   MappingResult<Office> Office::fromJson(const Json& object) { return officeMapping().read(object); }
//   Json Office::toJson(const WriteOptions& options) const { return officeMapping().write(*this, options); }
//
// A body record declares `Json encode() const;` and defines it with encoding<R>(encoded(&R::field, "field"), ...).
namespace corvel {

// The five presence words. A JSON null counts as a missing key for every one of them.
//                        missing key or null       another type, failing element or enum, transform gives none
//   required             the record fails          the record fails
//   strictOptional       no value                  the record fails
//   optional             no value                  no value
//   defaulted(v)         v                         v
//   strictDefaulted(v)   v                         the record fails
struct Required {};
struct StrictOptional {};
struct Optional {};
template <class V>
struct Defaulted {
    V value;
};
template <class V>
struct StrictDefaulted {
    V value;
};
// Marks the fields of a body record: encoded, never read.
struct EncodedOnly {};

inline constexpr Required required;
inline constexpr StrictOptional strictOptional;
inline constexpr Optional optional;
// The empty value of the field's type: "", false, 0, the empty list.
struct EmptyValue {};
inline constexpr EmptyValue emptyValue;

template <class V>
Defaulted<V> defaulted(V value) {
    return {std::move(value)};
}
template <class V>
StrictDefaulted<V> strictDefaulted(V value) {
    return {std::move(value)};
}

namespace detail {

template <class T>
struct OptionalTraits : std::false_type {};
template <class T>
struct OptionalTraits<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class Member, class Codec>
constexpr bool holdsNoValue = OptionalTraits<Member>::value && !std::is_same_v<Member, typename Codec::Value>;

template <class Member>
struct DefaultCodec {
    using Type = CodecFor<Member>;
};
template <class T>
struct DefaultCodec<std::optional<T>> {
    using Type = CodecFor<T>;
};

template <class Codec>
struct CodecOf {
    using Type = Codec;
};
template <Transform T>
struct CodecOf<T> {
    using Type = TransformCodec<T>;
};

template <class P>
struct IsDefaulted : std::false_type {};
template <class V>
struct IsDefaulted<Defaulted<V>> : std::true_type {};

template <class Member, class V>
void assignDefault(Member& member, const V& value) {
    if constexpr (std::is_same_v<V, EmptyValue>) {
        member = Member{};
    } else {
        member = value;
    }
}

}  // namespace detail

// One stored field: the member, the key (a dotted key path reads and writes nested objects), the presence word and
// the codec. Declared with field().
template <class Record, class Member, class Presence, class Codec>
struct Field {
    Member Record::*member;
    std::string_view key;
    Presence presence;

    // Reads the field into `record`; on a failure under the presence word fills `failure` and gives false.
    bool read(const Json& object, Record& record, std::optional<MappingFailure>& failure) const {
        Member& target = record.*member;
        const Json* value = lookup(object, key);
        if (value == nullptr) {
            if constexpr (std::is_same_v<Presence, Required>) {
                failure = MappingFailure{std::string(key), "none", MappingFailureReason::missing, {}};
                return false;
            } else if constexpr (std::is_same_v<Presence, StrictOptional> || std::is_same_v<Presence, Optional>) {
                target = Member{};
            } else {
                detail::assignDefault(target, presence.value);
            }
            return true;
        }
        ReadError error;
        bool read = false;
        if constexpr (detail::holdsNoValue<Member, Codec>) {
            read = Codec::read(*value, target.emplace(), error);
        } else {
            read = Codec::read(*value, target, error);
        }
        if (read) return true;
        if constexpr (std::is_same_v<Presence, Optional>) {
            target = Member{};
            return true;
        } else if constexpr (detail::IsDefaulted<Presence>::value) {
            detail::assignDefault(target, presence.value);
            return true;
        } else {
            failure = MappingFailure{std::string(key), describeJson(*value), error.reason, std::move(error.cause)};
            return false;
        }
    }

    void write(const Record& record, Json& object, const WriteOptions& options) const {
        const Member& source = record.*member;
        Json written;
        bool present = false;
        if constexpr (detail::holdsNoValue<Member, Codec>) {
            present = source.has_value() && Codec::write(*source, written, options);
        } else {
            present = Codec::write(source, written, options);
        }
        if (present) {
            slotFor(object, key) = std::move(written);
        } else if (options.includeAbsentValues) {
            slotFor(object, key) = nullptr;
        }
    }
};

// A field whose codec follows from its type: string, integer (std::int64_t), double, bool, Decimal (through the
// decimal transform), a StringEnum, a MappedRecord, std::vector and std::map<std::string, ...> of those, Json (any
// value); std::optional around any of them for a field that may hold no value.
template <class Record, class Member, class Presence>
auto field(Member Record::*member, std::string_view key, Presence presence) {
    return Field<Record, Member, Presence, typename detail::DefaultCodec<Member>::Type>{member, key, presence};
}

// A field read and written through a transform (DecimalTransform, DoubleTransform) or a codec of its own.
template <class Record, class Member, class Presence, class CodecOrTransform>
auto field(Member Record::*member, std::string_view key, Presence presence, CodecOrTransform) {
    return Field<Record, Member, Presence, typename detail::CodecOf<CodecOrTransform>::Type>{member, key, presence};
}

// A field of a body record, encoded under its field name.
template <class Record, class Member>
auto encoded(Member Record::*member, std::string_view name) {
    return Field<Record, Member, EncodedOnly, typename detail::DefaultCodec<Member>::Type>{member, name, {}};
}

// The declaration of a mapped record: its fields in reading order. Reading stops at the first field that fails;
// members of the object that no field names are ignored. Writing emits every field in the same order.
template <class Record, class... Fields>
class Mapping {
public:
    explicit Mapping(Fields... fields) : fields_(std::move(fields)...) {}

    MappingResult<Record> read(const Json& object) const {
        Record record{};
        std::optional<MappingFailure> failure;
        std::apply([&](const auto&... field) { (field.read(object, record, failure) && ...); }, fields_);
        if (failure) return std::move(*failure);
        return record;
    }

    Json write(const Record& record, const WriteOptions& options) const {
        Json object = Json::object();
        std::apply([&](const auto&... field) { (field.write(record, object, options), ...); }, fields_);
        return object;
    }

private:
    std::tuple<Fields...> fields_;
};

template <class Record, class... Fields>
Mapping<Record, Fields...> mapping(Fields... fields) {
    return Mapping<Record, Fields...>(std::move(fields)...);
}

// The declaration of a body record: fields encoded under their names, absent values left out, never null.
template <class Record, class... Fields>
class Encoding {
public:
    explicit Encoding(Fields... fields) : fields_(std::move(fields)...) {}

    Json encode(const Record& record) const {
        Json object = Json::object();
        std::apply([&](const auto&... field) { (field.write(record, object, WriteOptions{}), ...); }, fields_);
        return object;
    }

private:
    std::tuple<Fields...> fields_;
};

template <class Record, class... Fields>
Encoding<Record, Fields...> encoding(Fields... fields) {
    return Encoding<Record, Fields...>(std::move(fields)...);
}

}  // namespace corvel
