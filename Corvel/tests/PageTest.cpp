/*
 * Checks the reading and writing of a page of items, of the title and value pair used as its item,
 * and of the short product filter. A page reads successfully from each input tried here, falling
 * back to defaults, whereas the pair fails on a missing or mistyped key. The page tests therefore
 * show how a strict item behaves inside a lenient container. Written records are parsed again
 * before comparison, so spacing does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Common/RecordText.h"
#include "Corvel/Common/TitledValue.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {
namespace {

using Page = GetObjectListResponse<TitledValue>;

// Since reading succeeds in each row, damage shows only in the fields: no titles, isLastPage
// false, or no count.
TEST(PageTest, ReadingNeverFails) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> titles;
        bool isLastPage;
        std::optional<std::int64_t> productsCount;
    };
    // One bad item empties the list, but the other fields survive: in the second row isLastPage is
    // still true. Values are not converted, so the text "true" gives false and the text "2" gives
    // no count. Even a top-level array reads as an empty page.
    const Case cases[] = {
        {"two items",
         R"({"items": [{"title": "a", "value": "1"}, {"title": "b", "value": "2"}], "isLastPage": true,
                          "productsCount": 40})",
         {"a", "b"},
         true,
         40},
        {"one item lacks a key",
         R"({"items": [{"title": "a", "value": "1"}, {"title": "b"}], "isLastPage": true})",
         {},
         true,
         std::nullopt},
        {"one item is a number", R"({"items": [{"title": "a", "value": "1"}, 5]})", {}, false, std::nullopt},
        {"items null", R"({"items": null})", {}, false, std::nullopt},
        {"items not an array", R"({"items": {"title": "a", "value": "1"}})", {}, false, std::nullopt},
        {"no items", R"({"isLastPage": false})", {}, false, std::nullopt},
        {"last page as text", R"({"isLastPage": "true"})", {}, false, std::nullopt},
        {"count not whole", R"({"productsCount": 2.5})", {}, false, std::nullopt},
        {"count as text", R"({"productsCount": "2"})", {}, false, std::nullopt},
        {"not an object", "[1, 2]", {}, false, std::nullopt},
        {"empty object", "{}", {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parse result is dereferenced directly, so each row must hold well-formed JSON, even
        // where its shape is wrong.
        const auto page = Page::fromJson(*parseJson(c.json));
        ASSERT_TRUE(page.ok());
        std::vector<std::string> titles;
        for (const auto& item : page->items) titles.push_back(item.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(page->isLastPage, c.isLastPage);
        EXPECT_EQ(page->productsCount, c.productsCount);
    }
}

// An unset productsCount is omitted from the output, while isLastPage is written even when it is
// false.
TEST(PageTest, WritesItsFields) {
    const Page page{.items = {{.title = "t", .value = "v"}}, .isLastPage = true};
    EXPECT_EQ(parseJson(toJsonText(page)),
              parseJson(R"({"items": [{"title": "t", "value": "v"}], "isLastPage": true})"));
    EXPECT_EQ(parseJson(toJsonText(Page{.items = {}, .productsCount = 3})),
              parseJson(R"({"items": [], "isLastPage": false, "productsCount": 3})"));
}

// The failure names the offending key, for a missing key as well as for one of the wrong type.
TEST(TitledValueTest, BothKeysAreRequired) {
    EXPECT_TRUE(TitledValue::fromJson(*parseJson(R"({"title": "t", "value": "v"})")).ok());
    EXPECT_EQ(TitledValue::fromJson(*parseJson(R"({"value": "v"})")).failure().key, "title");
    EXPECT_EQ(TitledValue::fromJson(*parseJson(R"({"title": "t", "value": 1})")).failure().key, "value");
}

// Inside a value, a mistyped title or min fails that value and with it the whole values list,
// while a mistyped value or max is only left out. The filter itself still reads, and its id is
// kept.
TEST(ProductFilterShortTest, StrictAndLenientValueKeys) {
    struct Case {
        const char* name;
        const char* json;
        bool readsValues;
    };
    const Case cases[] = {
        {"min only", R"({"id": "f", "values": [{"min": 5}]})", true},
        {"title a number fails the value", R"({"id": "f", "values": [{"title": 5}]})", false},
        {"min a text fails the value", R"({"id": "f", "values": [{"min": "5"}]})", false},
        {"value a number is left out", R"({"id": "f", "values": [{"value": 5, "max": "x"}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto filter = ProductFilterShort::fromJson(*parseJson(c.json));
        ASSERT_TRUE(filter.ok());
        EXPECT_EQ(filter->id, "f");
        // In the last row both members are dropped, yet the list is present because the value that
        // held them still reads.
        EXPECT_EQ(filter->values.has_value(), c.readsValues);
    }
    // The id may be absent too. The whole number 5 is read into min as 5.0, and the unset members
    // do not appear in the written text.
    const auto minOnly = ProductFilterShort::fromJson(*parseJson(R"({"values": [{"min": 5}]})"));
    EXPECT_FALSE(minOnly->id);
    EXPECT_EQ(minOnly->values->at(0), (ProductFilterValue{.min = 5.0}));
    EXPECT_EQ(parseJson(toJsonText(*minOnly)), parseJson(R"({"values": [{"min": 5.0}]})"));
}

// Equality depends on the sequence of the values, and an absent list differs from an empty one.
// The last check makes sure the same number under min and under max is not taken as equal.
TEST(ProductFilterShortTest, Equality) {
    const ProductFilterValue a{.value = "a"}, b{.value = "b"};
    EXPECT_EQ((ProductFilterShort{.id = "f", .values = std::vector{a, b}}),
              (ProductFilterShort{.id = "f", .values = std::vector{a, b}}));
    EXPECT_NE((ProductFilterShort{.id = "f", .values = std::vector{a, b}}),
              (ProductFilterShort{.id = "f", .values = std::vector{b, a}}));
    EXPECT_NE((ProductFilterShort{.id = "f"}),
              (ProductFilterShort{.id = "f", .values = std::vector<ProductFilterValue>{}}));
    EXPECT_NE((ProductFilterValue{.min = 1.0}), (ProductFilterValue{.max = 1.0}));
}

}  // namespace
}  // namespace corvel
