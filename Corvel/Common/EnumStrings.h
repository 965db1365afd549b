#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace corvel {

template <class E, std::size_t N>
using EnumTable = std::array<std::pair<E, std::string_view>, N>;

// The one table of an enumeration by string value, in the order of its cases. Specialise it next to the enum:
//   template <> inline constexpr auto enumStrings<RequestStatus> = EnumTable<RequestStatus, 2>{{
//       {RequestStatus::created, "created"}, {RequestStatus::processing, "processing"}}};
template <class E>
inline constexpr auto enumStrings = nullptr;

template <class E>
concept StringEnum = std::is_enum_v<E> && !std::is_same_v<std::remove_cv_t<decltype(enumStrings<E>)>, std::nullptr_t>;

template <StringEnum E>
constexpr std::string_view toString(E value) {
    for (const auto& [item, text] : enumStrings<E>) {
        if (item == value) return text;
    }
    return {};
}

// Exact match, case included; none for any other text.
template <StringEnum E>
constexpr std::optional<E> enumFromString(std::string_view text) {
    for (const auto& [item, itemText] : enumStrings<E>) {
        if (itemText == text) return item;
    }
    return std::nullopt;
}

// Every case, in the order of the table.
template <StringEnum E>
constexpr auto allCases() {
    std::array<E, enumStrings<E>.size()> cases{};
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = enumStrings<E>[i].first;
    return cases;
}

}  // namespace corvel
