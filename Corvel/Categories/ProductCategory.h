#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// One node of the catalogue's category tree. `hasChilds` is true when the category holds sub-categories, false when
// it holds products directly; its `id` is the parent id of its sub-categories.
struct ProductCategory {
    std::string id;
    std::string title;
    std::optional<std::string> image;
    bool hasChilds = false;

    static MappingResult<ProductCategory> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
