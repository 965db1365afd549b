/*
 * Decides whether a product passes the chosen filters, and derives the filters to offer from the
 * products themselves. A product must pass all chosen filters, but within brand or colour one
 * matching value is enough. offeredFilters builds the filters once from all rows, then again for
 * each filter from the rows that meet the other choices, to see whether it would still be offered.
 * The ids "brand", "color", "price" and "promotional" tie the two halves together: an id added to
 * the offer needs its branch in meets, or choosing it is refused.
 */
#include "server/store/ProductFilters.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "server/store/Context.h"

namespace loopback {
namespace {

using corvel::ProductFilter;

// Values without text are dropped and a missing list gives an empty one, which meets takes as
// nothing chosen.
std::vector<std::string> chosenTexts(const corvel::ProductFilterShort& filter) {
    std::vector<std::string> texts;
    for (const auto& value : filter.values.value_or(std::vector<corvel::ProductFilterValue>{})) {
        if (value.value) texts.push_back(*value.value);
    }
    return texts;
}

bool meets(const ProductRow& row, const corvel::ProductFilterShort& filter) {
    // The id must be set; ListQuery::read refuses a filter without one.
    const std::string& id = *filter.id;
    if (id == "brand" || id == "color") {
        const auto texts = chosenTexts(filter);
        const std::string& own = id == "brand" ? row.brand : row.color;
        return texts.empty() || std::find(texts.begin(), texts.end(), own) != texts.end();
    }
    if (id == "price") {
        // value_or returns a new vector, which this reference keeps alive to the end of the block.
        const auto& values = filter.values.value_or(std::vector<corvel::ProductFilterValue>{});
        if (values.empty()) return true;
        // Once a range is given, a product without a price fails it, even if both bounds are
        // missing.
        if (!row.product.price) return false;
        // Whole kopecks against bounds in roubles: the bound is scaled, the price stays exact.
        const double price = static_cast<double>(*row.product.price);
        // Only the first value carries the bounds. Both are inclusive and either may be missing: a
        // minimum of 99.5 roubles lets through prices from 9950 kopecks.
        return (!values[0].min || price >= *values[0].min * 100) && (!values[0].max || price <= *values[0].max * 100);
    }
    if (id == "promotional") {
        const auto texts = chosenTexts(filter);
        // Only the text "true" narrows the list; with another text or none, products without a
        // promotion pass too.
        return texts.empty() || texts.front() != "true" || row.promotionId.has_value();
    }
    refuse(400, "Bad request: no filter \"" + id + "\"");
}

}  // namespace

// Stops at the first filter the row fails; with nothing chosen, each row passes.
bool meetsFilters(const ProductRow& row, const std::vector<corvel::ProductFilterShort>& chosen) {
    return std::all_of(chosen.begin(), chosen.end(), [&](const auto& filter) { return meets(row, filter); });
}

corvel::ProductFilterModel offeredFilters(const std::vector<ProductRow>& rows,
                                          const std::vector<corvel::ProductFilterShort>& chosen) {
    // Takes pointers, so that the repeated runs below copy no rows. The sets drop duplicates and
    // put the values in byte order.
    const auto build = [](const std::vector<const ProductRow*>& products) {
        std::set<std::string> brands;
        std::set<std::string> colours;
        std::optional<std::int64_t> low;
        std::optional<std::int64_t> high;
        bool promoted = false;
        for (const auto* row : products) {
            brands.insert(row->brand);
            colours.insert(row->color);
            promoted = promoted || row->promotionId.has_value();
            if (const auto price = row->product.price) {
                // The first price found stands in for the missing bound and so becomes both lowest
                // and highest.
                low = std::min(low.value_or(*price), *price);
                high = std::max(high.value_or(*price), *price);
            }
        }
        const auto values = [](const std::set<std::string>& texts) {
            std::vector<corvel::ProductFilterValue> list;
            for (const auto& text : texts) list.push_back({.title = text, .value = text});
            return list;
        };
        const auto filter = [](std::string id, std::string title, ProductFilter::FilterType type) {
            return ProductFilter{.id = std::move(id), .title = std::move(title), .type = type, .values = std::nullopt,
                                 .min = std::nullopt, .max = std::nullopt, .fractionalCount = std::nullopt,
                                 .integerCount = std::nullopt};
        };
        std::vector<ProductFilter> filters;
        // A filter that would have no values is left out altogether; the check for unavailable
        // filters relies on this.
        if (!brands.empty()) {
            filters.push_back(filter("brand", "Бренд", ProductFilter::FilterType::checkbox));
            filters.back().values = values(brands);
        }
        if (!colours.empty()) {
            filters.push_back(filter("color", "Цвет", ProductFilter::FilterType::radiogroup));
            filters.back().values = values(colours);
        }
        if (low) {
            filters.push_back(filter("price", "Цена, ₽", ProductFilter::FilterType::range));
            // The range is widened outwards to whole roubles, so that the outermost products stay
            // inside it: a single price of 19950 kopecks gives 199 to 200.
            filters.back().min = static_cast<double>(*low / 100);
            filters.back().max = static_cast<double>((*high + 99) / 100);
            filters.back().fractionalCount = 0;
            filters.back().integerCount = 7;
        }
        if (promoted) {
            filters.push_back(filter("promotional", "Только акции", ProductFilter::FilterType::toggle));
            filters.back().values = std::vector<corvel::ProductFilterValue>{{.title = "Акция", .value = "true"}};
        }
        return filters;
    };
    std::vector<const ProductRow*> all;
    for (const auto& row : rows) all.push_back(&row);
    corvel::ProductFilterModel model{.filters = build(all), .unavailableFilters = std::vector<ProductFilter>{}};
    for (const auto& filter : model.filters) {
        // A filter's own choice is left out, so that a choice that leaves nothing can still be widened again.
        std::vector<corvel::ProductFilterShort> others;
        // With brand A and colour red chosen, the brand filter is tested against red products
        // only, and the colour filter against products of brand A only.
        std::copy_if(chosen.begin(), chosen.end(), std::back_inserter(others),
                     [&](const auto& choice) { return choice.id != filter.id; });
        std::vector<const ProductRow*> meeting;
        for (const auto* row : all) {
            if (meetsFilters(*row, others)) meeting.push_back(row);
        }
        const auto left = build(meeting);
        // Only the presence of the filter is compared. An unavailable filter also stays in
        // model.filters, with the values built from all rows.
        const bool offered = std::any_of(left.begin(), left.end(), [&](const auto& f) { return f.id == filter.id; });
        if (!offered) model.unavailableFilters->push_back(filter);
    }
    return model;
}

}  // namespace loopback
