#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Corvel/Common/Mapping.h"

namespace corvel {

// One page of a list. Its reading never fails: items that do not all read give an empty page.
template <MappedRecord T>
struct GetObjectListResponse {
    std::vector<T> items;
    bool isLastPage = false;
    std::optional<std::int64_t> productsCount{};

    static MappingResult<GetObjectListResponse> fromJson(const Json& object) { return declaration().read(object); }
    Json toJson(const WriteOptions& options = {}) const { return declaration().write(*this, options); }

private:
    static const auto& declaration() {
        static const auto pageMapping = mapping<GetObjectListResponse>(                 //
            field(&GetObjectListResponse::items, "items", defaulted(emptyValue)),       //
            field(&GetObjectListResponse::isLastPage, "isLastPage", defaulted(false)),  //
            field(&GetObjectListResponse::productsCount, "productsCount", optional));
        return pageMapping;
    }
};

}  // namespace corvel
