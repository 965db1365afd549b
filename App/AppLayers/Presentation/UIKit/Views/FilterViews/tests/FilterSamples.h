/*
 * Builds the small filter parameters and id lists that the model tests and the view tests both
 * compare against, so a change here shifts expected results in both.
 */
#pragma once

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"

// Filter parameters that the filter tests share.
namespace filter_samples {

using Values = FilterContainerModel::Values;
using Item = FilterContainerModel::ModelItem;

// The text of the record stays unset, so only its id and title are filled in.
inline Values value(std::string id, std::string title) { return Values{.id = std::move(id), .title = std::move(title)}; }

// Keeps order and duplicates, so comparing the result also checks the order of the records.
inline std::vector<std::string> ids(const std::vector<Values>& values) {
    std::vector<std::string> result;
    for (const auto& v : values) result.push_back(v.id);
    return result;
}

// Values a, b, c; b chosen.
inline Item checkboxItem() {
    return Item{.id = "brand",
                .type = FilterContainerModel::TypeFilter::checkbox,
                .title = "Бренд",
                .values = {value("a", "Альфа"), value("b", "Бета"), value("c", "Гамма")},
                .selectedValues = {value("b", "Бета")}};
}

}  // namespace filter_samples
