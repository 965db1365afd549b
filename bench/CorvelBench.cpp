// Reading a page of 1,000 product-like records from JSON text, against parsing the same text into a DOM alone.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Common/Mapping.h"

namespace {

using namespace corvel;

// Stand-ins with the field mix of a product in a list: strings, integers, a boolean, nested records, a decimal.
struct Unit {
    std::string id;
    std::optional<std::string> pluralTitle{};
    std::string shortTitle;
    Decimal count;
    // Only declared here, because the body needs unitMapping, which in turn needs the finished
    // struct for its member pointers. The other records follow the same order: struct, mapping,
    // then the two methods.
    static MappingResult<Unit> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};
// The mapping is built once at namespace scope and shared by every read, so its construction stays
// outside the timed loops. The generated page gives each unit a count, either 2.5 or 1, so the
// default of 1 is not what supplies the ones.
const auto unitMapping = mapping<Unit>(
    field(&Unit::id, "id", required), field(&Unit::pluralTitle, "pluralTitle", strictOptional),
    field(&Unit::shortTitle, "shortTitle", required), field(&Unit::count, "count", defaulted(Decimal(1))));
MappingResult<Unit> Unit::fromJson(const Json& object) {
    return unitMapping.read(object);
}
Json Unit::toJson(const WriteOptions& options) const {
    return unitMapping.write(*this, options);
}

// Present on a quarter of the generated products, always with both fields filled.
struct Promotion {
    std::optional<std::int64_t> oldPrice{};
    std::optional<std::int64_t> endDate{};
    static MappingResult<Promotion> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};
const auto promotionMapping = mapping<Promotion>(field(&Promotion::oldPrice, "oldPrice", strictOptional),
                                                 field(&Promotion::endDate, "endDate", strictOptional));
MappingResult<Promotion> Promotion::fromJson(const Json& object) {
    return promotionMapping.read(object);
}
Json Promotion::toJson(const WriteOptions& options) const {
    return promotionMapping.write(*this, options);
}

struct Label {
    std::optional<std::string> title{};
    std::optional<std::string> color{};
    static MappingResult<Label> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};
const auto labelMapping =
    mapping<Label>(field(&Label::title, "title", optional), field(&Label::color, "color", optional));
MappingResult<Label> Label::fromJson(const Json& object) {
    return labelMapping.read(object);
}
Json Label::toJson(const WriteOptions& options) const {
    return labelMapping.write(*this, options);
}

// The nested records are held by value in std::optional, which needs complete types, so Unit,
// Promotion and Label must stay defined above this one.
struct Product {
    std::string id;
    std::string title;
    std::optional<std::string> image{};
    std::optional<std::int64_t> price{};
    std::optional<Unit> measureUnit{};
    std::optional<Promotion> promotion{};
    std::optional<bool> promotional{};
    std::optional<Label> label{};
    static MappingResult<Product> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};
// Only id and title are required, and pageText() writes both for every record. The promotion,
// promotional and label fields are missing from many records, so reading also takes the path for
// absent keys.
const auto productMapping = mapping<Product>(               //
    field(&Product::id, "id", required),                    //
    field(&Product::title, "title", required),              //
    field(&Product::image, "image", optional),              //
    field(&Product::price, "price", optional),              //
    field(&Product::measureUnit, "measureUnit", optional),  //
    field(&Product::promotion, "promotion", optional),      //
    field(&Product::promotional, "promotional", optional),  //
    field(&Product::label, "label", optional));
MappingResult<Product> Product::fromJson(const Json& object) {
    return productMapping.read(object);
}
Json Product::toJson(const WriteOptions& options) const {
    return productMapping.write(*this, options);
}

// Builds the same text on every call, so the three benchmarks work on equal input. Of the 1,000
// records, 250 carry a promotion, 200 a label and 50 both, the last being those whose index
// divides by 20.
std::string pageText() {
    // The count written here, the loop's bound and the size checked in BM_ReadPageOfProducts are
    // all 1,000 and have to change together.
    std::string text = R"({"isLastPage":false,"productsCount":1000,"items":[)";
    for (int i = 0; i < 1000; ++i) {
        if (i > 0) text += ',';
        const std::string n = std::to_string(i);
        // Zeros pad the number to twelve digits, so record 7 ends in 000000000007 and ids all have
        // one length. The subtraction is unsigned and relies on the number having at most twelve
        // digits. The closing brace at the end of this statement ends measureUnit only; the record
        // stays open for the optional parts below.
        text += R"({"id":"6f1c2a9e-0000-4000-8000-)" + std::string(12 - n.size(), '0') + n +
                R"(","title":"Кирпич облицовочный красный М150 )" + n + R"(","image":"/images/products/)" + n +
                R"(/main.jpg","price":)" + std::to_string(12345 + i * 7) +
                R"(,"measureUnit":{"id":"pcs","pluralTitle":"штук","shortTitle":"шт","count":)" +
                (i % 3 == 0 ? "2.5" : "1") + "}";
        // Each optional part starts with its own comma, so any mix of them leaves valid JSON.
        if (i % 4 == 0) text += R"(,"promotion":{"oldPrice":15000,"endDate":1767225600},"promotional":true)";
        if (i % 5 == 0) text += R"(,"label":{"title":"Хит","color":"#E30613"})";
        text += '}';
    }
    return text + "]}";
}

// The baseline for the two benchmarks below. The DOM is destroyed at the end of each pass, so
// freeing it is timed along with parsing.
void BM_ParseIntoDomOnly(benchmark::State& state) {
    const std::string text = pageText();
    for (auto _ : state) {
        Json json = Json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    // Counts bytes rather than characters, and the Cyrillic letters take two bytes each in UTF-8.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseIntoDomOnly)->Unit(benchmark::kMillisecond);

// Times the whole way from text to typed records: parsing, mapping, and the release of both
// results.
void BM_ReadPageOfProducts(benchmark::State& state) {
    const std::string text = pageText();
    for (auto _ : state) {
        const auto json = parseJson(text);
        auto page = GetObjectListResponse<Product>::fromJson(*json);
        // A page that lost records would look faster than it is, so the size is checked inside the
        // loop.
        if (page->items.size() != 1000) state.SkipWithError("the page did not read");
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadPageOfProducts)->Unit(benchmark::kMillisecond);

// Parses once before the loop, so only mapping the finished DOM to records is timed. This shows
// how much of BM_ReadPageOfProducts is mapping.
void BM_MapParsedPage(benchmark::State& state) {
    const std::string text = pageText();
    const Json json = Json::parse(text);
    for (auto _ : state) {
        auto page = GetObjectListResponse<Product>::fromJson(json);
        benchmark::DoNotOptimize(page);
    }
    // The loop never reads the text, but counting its size puts this rate on the same scale as the
    // other two.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapParsedPage)->Unit(benchmark::kMillisecond);

}  // namespace
