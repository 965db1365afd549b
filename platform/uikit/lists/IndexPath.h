#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace uikit {

// A row (table) or item (collection) in a section. Ordered by section, then row.
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
};

std::string toString(const IndexPath& indexPath);

}  // namespace uikit

template <>
struct std::hash<uikit::IndexPath> {
    std::size_t operator()(const uikit::IndexPath& path) const noexcept {
        return std::hash<long long>()((static_cast<long long>(path.section) << 32) ^ static_cast<unsigned>(path.row));
    }
};
