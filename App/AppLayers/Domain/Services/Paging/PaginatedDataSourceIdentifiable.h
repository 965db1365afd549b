#pragma once

#include <concepts>
#include <string>

// A list item that a paged list can name when it asks for the page after it.
template <class T>
concept PaginatedDataSourceIdentifiable = requires(const T& item) {
    { item.id } -> std::convertible_to<const std::string&>;
};
