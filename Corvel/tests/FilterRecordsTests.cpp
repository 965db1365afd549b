/*
 * Checks how product filters, a customer's saved filter sets and the parameters for creating,
 * updating and deleting such sets are read from JSON and written back. Reading is strict for
 * required members, which stop it with their key, and lenient for optional ones, which are left
 * out when broken. The same rule applies again inside nested lists, so the effect of one bad entry
 * depends on whether the list around it is required. Writings omit absent members, except for
 * filter choices inside a product list query, where they become null. The shared JSON constants
 * serve both as input and as expected output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Filter/ProductFilter.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;
using testing::writingOf;

// Has all the optional members filled with valid values, because it is used as its own expected
// writing and any member lost on the way would show.
constexpr const char* fullFilter =
    R"({"id":"f1","type":"range","title":"Длина, м","values":[{"title":"до 3 м","value":"short","min":0,"max":3}],)"
    R"("min":0.5,"max":12,"fractionalCount":2,"integerCount":3})";

TEST(ProductFilterTest, Readings) {
    // Tolerance differs by level. A choice with a wrong `title` or `min` drops the whole optional
    // `values` list, including the good entry beside it, while a wrong `value` drops just that
    // member. Numbers sent as text are not converted, and a count of 1.5 is left out, not cut to
    // 1. The type has to match in case too: "Checkbox" is treated like an unknown type.
    expectReadings<ProductFilter>({
        reads("id and title only", R"({"id":"f1","title":"Цвет"})", R"({"id":"f1","title":"Цвет"})"),
        reads("every field", fullFilter, fullFilter),
        reads("type in another case", R"({"id":"f1","title":"Цвет","type":"Checkbox"})",
              R"({"id":"f1","title":"Цвет"})"),
        reads("unknown type", R"({"id":"f1","title":"Цвет","type":"slider"})", R"({"id":"f1","title":"Цвет"})"),
        reads("numeric type", R"({"id":"f1","title":"Цвет","type":1})", R"({"id":"f1","title":"Цвет"})"),
        reads("radio group", R"({"id":"f1","title":"Цвет","type":"radiogroup"})",
              R"({"id":"f1","title":"Цвет","type":"radiogroup"})"),
        reads("value with a numeric title drops every value",
              R"({"id":"f1","title":"Цвет","values":[{"value":"red"},{"title":5}]})", R"({"id":"f1","title":"Цвет"})"),
        reads("value with a text min drops every value", R"({"id":"f1","title":"Цвет","values":[{"min":"1"}]})",
              R"({"id":"f1","title":"Цвет"})"),
        reads("value with a numeric value keeps the value without it",
              R"({"id":"f1","title":"Цвет","values":[{"title":"Red","value":5}]})",
              R"({"id":"f1","title":"Цвет","values":[{"title":"Red"}]})"),
        reads("bounds and counts as text",
              R"({"id":"f1","title":"L","min":"1","max":"2","fractionalCount":"2","integerCount":"3"})",
              R"({"id":"f1","title":"L"})"),
        reads("fractional count with a fraction", R"({"id":"f1","title":"L","fractionalCount":1.5})",
              R"({"id":"f1","title":"L"})"),
        failsAt("no title", R"({"id":"f1","type":"range"})", "title"),
        failsAt("numeric id", R"({"id":1,"title":"L"})", "id"),
        failsAt("null id", R"({"id":null,"title":"L"})", "id"),
    });
    expectRoundTrip<ProductFilter>(fullFilter);
}

TEST(ProductFilterTest, FilterTypeStrings) {
    using Type = ProductFilter::FilterType;
    const std::pair<Type, const char*> expected[] = {{Type::checkbox, "checkbox"},
                                                     {Type::radiogroup, "radiogroup"},
                                                     {Type::value, "value"},
                                                     {Type::range, "range"},
                                                     {Type::toggle, "toggle"}};
    // Checks both directions for each row, so a spelling changed on one side only is noticed.
    for (const auto& [type, text] : expected) {
        EXPECT_EQ(toString(type), text);
        EXPECT_EQ(enumFromString<Type>(text), type);
    }
    // Ties the table above to the enum: a new case makes this count fail until the number is
    // changed, which is the moment to add its row too.
    EXPECT_EQ(allCases<Type>().size(), 5u);
    EXPECT_EQ(enumFromString<Type>("Range"), std::nullopt);
    // The spelling is all lower case; a capital inside the word is enough for no match.
    EXPECT_EQ(enumFromString<Type>("radioGroup"), std::nullopt);
}

TEST(ProductFilterTest, InitialiserTakesEveryField) {
    // Designated initialisers have to follow the order in which the members are declared, so
    // reordering the record breaks this code at compile time.
    const ProductFilter toggle{.id = "f2",
                               .title = "В наличии",
                               .type = ProductFilter::FilterType::toggle,
                               .values = std::nullopt,
                               .min = std::nullopt,
                               .max = std::nullopt,
                               .fractionalCount = std::nullopt,
                               .integerCount = std::nullopt};
    // The five members set to `nullopt` are missing from the writing, not written as null.
    EXPECT_EQ(writingOf(toggle), json(R"({"id":"f2","title":"В наличии","type":"toggle"})"));
}

TEST(ProductFilterModelTest, Readings) {
    // The two lists react differently to the same defect, an entry without title. In `filters` it
    // fails the reading at "filters"; in `unavailableFilters` it removes that list and the model
    // is still read. Null counts as a failure for the required list, just as a missing key does.
    expectReadings<ProductFilterModel>({
        reads("filters only", R"({"filters":[{"id":"f1","title":"A"},{"id":"f2","title":"B","type":"toggle"}]})",
              R"({"filters":[{"id":"f1","title":"A"},{"id":"f2","title":"B","type":"toggle"}]})"),
        reads("empty filters", R"({"filters":[]})", R"({"filters":[]})"),
        reads("with unavailable filters", R"({"filters":[],"unavailableFilters":[{"id":"f3","title":"C"}]})",
              R"({"filters":[],"unavailableFilters":[{"id":"f3","title":"C"}]})"),
        reads("broken unavailable filters are left out",
              R"({"filters":[{"id":"f1","title":"A"}],"unavailableFilters":[{"id":"f3"}]})",
              R"({"filters":[{"id":"f1","title":"A"}]})"),
        failsAt("one filter without title", R"({"filters":[{"id":"f1","title":"A"},{"id":"f2"}]})", "filters"),
        failsAt("missing filters", R"({"unavailableFilters":[]})", "filters"),
        failsAt("null filters", R"({"filters":null})", "filters"),
        failsAt("filters not a list", R"({"filters":{"id":"f1","title":"A"}})", "filters"),
    });
    // Builds the model around the complete filter, so the nested members have to survive the round
    // trip as well.
    expectRoundTrip<ProductFilterModel>(std::string(R"({"filters":[)") + fullFilter +
                                        R"(],"unavailableFilters":[{"id":"f3","title":"C"}]})");
}

TEST(ProductFilterModelTest, FiltersKeepTheirDisplayOrder) {
    // The ids are deliberately out of order: sorting by id would put f1 first instead of f2.
    const auto model = ProductFilterModel::fromJson(
        json(R"({"filters":[{"id":"f2","title":"B"},{"id":"f1","title":"A"},{"id":"f3","title":"C"}]})"));
    ASSERT_TRUE(model.ok());
    // Has to stop the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(model->filters.size(), 3u);
    EXPECT_EQ(model->filters[0].id, "f2");
    EXPECT_EQ(model->filters[2].id, "f3");
    // A list missing from the input stays absent and does not turn into an empty one.
    EXPECT_FALSE(model->unavailableFilters);
}

// A choice by bounds and, below it, one by title and value. Both are joined as raw text into
// larger JSON, so each has to remain a complete object without a trailing comma.
constexpr const char* rangeChoice = R"({"id":"length","values":[{"min":1.5,"max":3}]})";
constexpr const char* colourChoice = R"({"id":"colour","values":[{"title":"Красный","value":"red"}]})";

TEST(UserProductFilterTest, Readings) {
    const std::string saved =
        std::string(R"({"name":"Мой набор","categoryId":"c1","values":[)") + rangeChoice + "," + colourChoice + "]}";
    // The outer `values` list is required: an entry that is not an object, such as "g", fails the
    // whole set. The inner `values` of a chosen filter is optional, so a broken one is dropped and
    // {"id":"f"} remains. The input {"name":"N"} lacks two members and is reported at
    // "categoryId", which fixes the order of the checks.
    expectReadings<UserProductFilter>({
        reads("saved set", saved, saved),
        reads("empty choice", R"({"name":"N","categoryId":"c1","values":[]})",
              R"({"name":"N","categoryId":"c1","values":[]})"),
        reads("with a new name", R"({"name":"N","categoryId":"c1","values":[],"newName":"M"})",
              R"({"name":"N","categoryId":"c1","values":[],"newName":"M"})"),
        reads("numeric new name", R"({"name":"N","categoryId":"c1","values":[],"newName":5})",
              R"({"name":"N","categoryId":"c1","values":[]})"),
        reads("chosen filter with broken values keeps the filter",
              R"({"name":"N","categoryId":"c1","values":[{"id":"f","values":[{"title":5}]}]})",
              R"({"name":"N","categoryId":"c1","values":[{"id":"f"}]})"),
        failsAt("no values", R"({"name":"N","categoryId":"c1"})", "values"),
        failsAt("chosen filter that is not an object", R"({"name":"N","categoryId":"c1","values":[{"id":"f"},"g"]})",
                "values"),
        failsAt("no name", R"({"categoryId":"c1","values":[]})", "name"),
        failsAt("category is checked before the values", R"({"name":"N"})", "categoryId"),
        failsAt("numeric category", R"({"name":"N","categoryId":1,"values":[]})", "categoryId"),
    });
    expectRoundTrip<UserProductFilter>(saved);
}

TEST(UserProductFilterTest, APageWithOneBrokenSetHasNoItems) {
    // The second set lacks `values`. That empties the whole page, so set "A" is lost too, but the
    // page itself is still read successfully. Callers cannot tell this from a page that was really
    // empty by looking at `items`.
    const auto page = GetObjectListResponse<UserProductFilter>::fromJson(json(
        R"({"items":[{"name":"A","categoryId":"c1","values":[]},{"name":"B","categoryId":"c1"}],"isLastPage":true})"));
    ASSERT_TRUE(page.ok());
    EXPECT_TRUE(page->items.empty());
}

// Reads one filter choice for the tests below. Bad text is recorded as a failure and replaced by
// an empty choice, since a function that returns a value cannot use a fatal assertion.
ProductFilterShort choice(std::string_view text) {
    auto result = ProductFilterShort::fromJson(json(text));
    EXPECT_TRUE(result.ok()) << text;
    // The value is taken only after `ok()` is checked, and it may be moved out because `result` is
    // not used again.
    return result.ok() ? std::move(result).value() : ProductFilterShort{};
}

TEST(FilterSetParamsTest, WritingsLeaveAbsentMembersOutAtEveryLevel) {
    // The first choice has an id and bounds, the second has neither, so the writings below show
    // members left out two levels down.
    const std::vector<ProductFilterShort> values{choice(rangeChoice), choice(R"({"values":[{"value":"red"}]})")};
    // The expected list is put together from the same range text that was read, so the two cannot
    // drift apart when the constant changes.
    const std::string writtenValues = std::string("[") + rangeChoice + R"(,{"values":[{"value":"red"}]}])";

    EXPECT_EQ(writingOf(CreateFilterParams{.categoryId = "c1", .name = "Мой набор", .values = values}),
              json(R"({"categoryId":"c1","name":"Мой набор","values":)" + writtenValues + "}"));
    // Without a new name the key is left out altogether, not written as null.
    EXPECT_EQ(
        writingOf(UpdateFilterParams{.name = "Old", .categoryId = "c1", .newName = std::nullopt, .values = values}),
        json(R"({"name":"Old","categoryId":"c1","values":)" + writtenValues + "}"));
    // An empty list is a value, unlike an absent one: it is written as [].
    EXPECT_EQ(writingOf(UpdateFilterParams{.name = "Old", .categoryId = "c1", .newName = "New", .values = {}}),
              json(R"({"name":"Old","categoryId":"c1","newName":"New","values":[]})"));
    EXPECT_EQ(writingOf(DeleteSetUserFilterParams{.name = "Old", .categoryId = "c1"}),
              json(R"({"name":"Old","categoryId":"c1"})"));
}

TEST(FilterSetParamsTest, Readings) {
    // An empty object lacks all three members, and the key reported is "categoryId", so that one
    // is read first.
    expectReadings<CreateFilterParams>({
        reads("whole", R"({"categoryId":"c1","name":"N","values":[{"id":"f"}]})",
              R"({"categoryId":"c1","name":"N","values":[{"id":"f"}]})"),
        failsAt("no values", R"({"categoryId":"c1","name":"N"})", "values"),
        failsAt("numeric name", R"({"categoryId":"c1","name":1,"values":[]})", "name"),
        failsAt("category is read first", R"({})", "categoryId"),
    });
    // A new name of the wrong type does not fail the update; it reads as if no new name had been
    // given.
    expectReadings<UpdateFilterParams>({
        reads("without new name", R"({"name":"N","categoryId":"c1","values":[]})",
              R"({"name":"N","categoryId":"c1","values":[]})"),
        reads("numeric new name", R"({"name":"N","categoryId":"c1","newName":2,"values":[]})",
              R"({"name":"N","categoryId":"c1","values":[]})"),
        failsAt("no category", R"({"name":"N","values":[]})", "categoryId"),
        failsAt("values not a list", R"({"name":"N","categoryId":"c1","values":{}})", "values"),
    });
    // Here the name comes first: {"categoryId":5} has no name and a bad category, and "name" is
    // reported. A `values` list in the input is ignored and does not come back in the writing.
    expectReadings<DeleteSetUserFilterParams>({
        reads("whole", R"({"name":"N","categoryId":"c1","values":[]})", R"({"name":"N","categoryId":"c1"})"),
        failsAt("no category", R"({"name":"N"})", "categoryId"),
        failsAt("name is read first", R"({"categoryId":5})", "name"),
    });
    // The three round trips start from text with all members present, including nested choices
    // where the record has them.
    expectRoundTrip<CreateFilterParams>(std::string(R"({"categoryId":"c1","name":"N","values":[)") + rangeChoice +
                                        "]}");
    expectRoundTrip<UpdateFilterParams>(std::string(R"({"name":"N","categoryId":"c1","newName":"M","values":[)") +
                                        colourChoice + "]}");
    expectRoundTrip<DeleteSetUserFilterParams>(R"({"name":"N","categoryId":"c1"})");
}

TEST(FilterChoiceTest, AbsentMembersOfAChoiceAreNullOnlyInsideAListQuery) {
    const ProductFilterShort withoutId = choice(R"({"values":[{"value":"red"}]})");
    // Written alone, the choice has no trace of its missing id, title and bounds.
    EXPECT_EQ(writingOf(withoutId), json(R"({"values":[{"value":"red"}]})"));

    // Only `filter` matters for this test. The same choice object as above goes into a one-element
    // list, so any difference in the writing comes from the query around it.
    const ProductListParams query{.type = "Product",
                                  .parentId = "c1",
                                  .lastFetchedId = std::nullopt,
                                  .sort = std::nullopt,
                                  .filter = std::vector{withoutId},
                                  .promotionId = std::nullopt,
                                  .searchName = std::nullopt};
    const Json written = writingOf(query);
    // Inside the query the same gaps are written out as null on both levels: the id of the choice
    // and the title, min and max of its value. Moving that rule into the choice itself would break
    // the writing checked above.
    EXPECT_EQ(written["query"]["filters"],
              json(R"([{"id":null,"values":[{"title":null,"value":"red","min":null,"max":null}]}])"));
}

}  // namespace
}  // namespace corvel
