/*
 * Holds the data of one product card, put together from the smaller product types. Apart from id,
 * title and preorderOnly the parts are optional, and an unset one means that no readable value
 * came for it, so code that shows the card must check a part before using it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/TitledValue.h"
#include "Corvel/Products/Certificate.h"
#include "Corvel/Products/LabelModel.h"
#include "Corvel/Products/MeasureUnit.h"
#include "Corvel/Products/ProductPromotion.h"
#include "Corvel/Products/ProductShort.h"

namespace corvel {

// One product with everything its card shows; only ever made by reading the server's answer.
struct ProductFull {
    std::string id;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::vector<std::string>> images;
    std::optional<std::int64_t> price;
    std::optional<ProductPromotion> promotion;
    std::optional<bool> promotional;
    std::optional<std::vector<TitledValue>> properties;
    std::optional<MeasureUnit> measureUnit;
    std::optional<std::vector<MeasureUnit>> additionalMeasureUnits;
    std::optional<Certificate> certificate;
    std::optional<std::string> regionRestrictions;
    std::optional<std::string> measureRestrictions;
    bool preorderOnly = false;
    // The short form has no suggestions of its own, so the nesting ends after one level.
    std::optional<std::vector<ProductShort>> suggestions;
    std::optional<LabelModel> label;

    static MappingResult<ProductFull> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
