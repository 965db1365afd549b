/*
 * Runs the field mapping on small records declared here. A constant built by mapping ties each
 * member to a key, a word for how strictly its presence is handled and, where needed, a codec. The
 * record's fromJson and toJson only pass on to that constant, so a read gives either a record or a
 * failure that names the key. Inner and Outer use encoding instead, which only writes. Most tests
 * start from JSON text, read it through parse or sampleWith, and check the members, the failure or
 * the text written back.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/DoubleTransform.h"
#include "Corvel/Common/Mapping.h"
#include "Corvel/Common/RecordText.h"

namespace corvel {
namespace {

// The strings given to these values below differ in style, "red" and "DarkBlue", so a test can
// tell that the text comes from the table and not from the enumerator's name.
enum class Colour { red, darkBlue };

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, so that namespace is closed
// before this and reopened after it. It must also stand before the first mapping that uses Colour.
template <>
inline constexpr auto enumStrings<Colour> =
    EnumTable<Colour, 2>{{{Colour::red, "red"}, {Colour::darkBlue, "DarkBlue"}}};

namespace {

// A nested record with one required key.
struct Part {
    std::string id;
    std::optional<std::string> note{};

    static MappingResult<Part> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

// The id alone decides whether a Part reads: {"note": "x"} fails, while {"id": "a"} reads with no
// note. The tests on lists and nested records rely on this to produce a broken element.
const auto partMapping = mapping<Part>(field(&Part::id, "id", required), field(&Part::note, "note", optional));
MappingResult<Part> Part::fromJson(const Json& object) {
    return partMapping.read(object);
}
Json Part::toJson(const WriteOptions& options) const {
    return partMapping.write(*this, options);
}

// One field for every presence word, a dotted key, a transform, an enumeration and lists of records.
struct Sample {
    std::string name;                                  // required
    std::optional<std::string> title{};                // strict optional
    std::optional<std::int64_t> count{};               // optional
    bool flag = false;                                 // defaulted to false
    // The default "none" belongs to the mapping and applies only when reading. A Sample built in
    // code without a code holds an empty string, which is why the writing tests set this member
    // themselves.
    std::string code;                                  // strict defaulted to "none"
    std::optional<std::int64_t> size{};                // optional, under "settings.size"
    std::optional<double> lat{};                       // optional, double transform
    Decimal amount;                                    // defaulted to 1, decimal transform
    std::optional<Colour> colour{};                    // optional enumeration
    std::optional<Part> part{};                        // optional record
    std::vector<Part> requiredParts{};                 // required list of records
    std::optional<std::vector<Part>> optionalParts{};  // optional list of records
    std::vector<Part> defaultedParts{};                // defaulted to the empty list
    std::map<std::string, std::string> messages{};     // defaulted to the empty map

    static MappingResult<Sample> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

// The order of the fields matters for failures: when several required keys are missing, the first
// one listed is reported, so input that is not an object at all fails on "name". The key
// "settings.size" reaches into a nested object, and DoubleTransform reads and writes the number as
// text, such as "55.75".
const auto sampleMapping = mapping<Sample>(                                   //
    field(&Sample::name, "name", required),                                   //
    field(&Sample::title, "title", strictOptional),                           //
    field(&Sample::count, "count", optional),                                 //
    field(&Sample::flag, "flag", defaulted(false)),                           //
    field(&Sample::code, "code", strictDefaulted(std::string("none"))),       //
    field(&Sample::size, "settings.size", optional),                          //
    field(&Sample::lat, "lat", optional, DoubleTransform{}),                  //
    field(&Sample::amount, "amount", defaulted(Decimal(1))),                  //
    field(&Sample::colour, "colour", optional),                               //
    field(&Sample::part, "part", optional),                                   //
    field(&Sample::requiredParts, "parts", required),                         //
    field(&Sample::optionalParts, "optionalParts", optional),                 //
    field(&Sample::defaultedParts, "defaultedParts", defaulted(emptyValue)),  //
    field(&Sample::messages, "messages", defaulted(emptyValue)));
MappingResult<Sample> Sample::fromJson(const Json& object) {
    return sampleMapping.read(object);
}
Json Sample::toJson(const WriteOptions& options) const {
    return sampleMapping.write(*this, options);
}

// A body record holding another.
struct Inner {
    std::string login;
    std::optional<std::string> token{};
    Json encode() const;
};
// There are no presence words here, because nothing is read. A token without a value is simply
// left out of the body.
const auto innerEncoding = encoding<Inner>(encoded(&Inner::login, "login"), encoded(&Inner::token, "token"));
Json Inner::encode() const {
    return innerEncoding.encode(*this);
}

struct Outer {
    Inner inner;
    std::int64_t code = 0;
    std::optional<std::string> comment{};
    Json encode() const;
};
// The inner record is written by its own encode and becomes a nested object under "inner".
const auto outerEncoding = encoding<Outer>(encoded(&Outer::inner, "inner"), encoded(&Outer::code, "code"),
                                           encoded(&Outer::comment, "comment"));
Json Outer::encode() const {
    return outerEncoding.encode(*this);
}

// A codec of its own: a whole number, or a text of digits that gives no value when it is not one.
struct NumberOrDigitsCodec {
    using Value = std::optional<std::int64_t>;
    // Returning false means that the value is wrong and the field has failed. Returning true with
    // an empty out means that the value was accepted but gives nothing, and the two lead to
    // different results under a strict word.
    static bool read(const Json& json, Value& out, ReadError& error) {
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            // The empty text is ruled out first, because the search for a non-digit finds nothing
            // in it and std::stoll would then throw. Fewer than 19 characters means at most 18
            // digits, and 999999999999999999 fits in 64 bits, so the conversion cannot overflow. A
            // sign is not a digit, so "-5" gives no value.
            out = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 19
                      ? std::optional<std::int64_t>(std::stoll(text))
                      : std::nullopt;
            return true;
        }
        std::int64_t number = 0;
        // Anything that is not text must be a whole number. For 1.5 or true the integer codec
        // refuses and its error is passed on.
        if (!IntegerCodec::read(json, number, error)) return false;
        out = number;
        return true;
    }
    static bool write(const Value& value, Json& out, const WriteOptions& options) {
        // Without a value this returns false and leaves out untouched. The mapping then omits the
        // key or writes null, depending on the options.
        return value && IntegerCodec::write(*value, out, options);
    }
};

struct Stamp {
    std::optional<std::int64_t> date{};
    static MappingResult<Stamp> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};
// The strict word lets the codec's refusal fail the record, so {"date": 1.5} does not read, while
// {"date": "1.5"} reads with no date.
const auto stampMapping = mapping<Stamp>(field(&Stamp::date, "date", strictOptional, NumberOrDigitsCodec{}));
MappingResult<Stamp> Stamp::fromJson(const Json& object) {
    return stampMapping.read(object);
}
Json Stamp::toJson(const WriteOptions& options) const {
    return stampMapping.write(*this, options);
}

// A fatal assertion cannot be used in a function that returns a value, so broken text is reported
// here and the test goes on with a null value.
Json parse(std::string_view text) {
    auto json = parseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

// Merges `extra` into a minimal valid sample.
Json sampleWith(std::string_view extra) {
    Json json = parse(R"({"name": "n", "parts": []})");
    // The update works on top-level members only and replaces them: an extra "parts" takes the
    // place of the empty list instead of being added to it.
    json.update(parse(extra));
    return json;
}

TEST(MappingTest, MinimalObjectGivesEveryDefault) {
    const auto sample = Sample::fromJson(sampleWith("{}"));
    ASSERT_TRUE(sample.ok());
    EXPECT_EQ(sample->name, "n");
    EXPECT_FALSE(sample->title);
    EXPECT_FALSE(sample->count);
    EXPECT_FALSE(sample->flag);
    EXPECT_EQ(sample->code, "none");
    EXPECT_FALSE(sample->size);
    EXPECT_EQ(sample->amount, Decimal(1));
    // The empty list from sampleWith satisfies the required word, which asks for a list but not
    // for elements.
    EXPECT_TRUE(sample->requiredParts.empty());
    // A missing list stays absent under optional, whereas the defaulted list below is present and
    // empty.
    EXPECT_FALSE(sample->optionalParts);
    EXPECT_TRUE(sample->defaultedParts.empty());
}

TEST(MappingTest, PresenceWords) {
    struct Case {
        const char* name;
        const char* json;
        // When this is null, the reason below is not looked at.
        const char* failedKey;  // nullptr: reads
        MappingFailureReason reason = MappingFailureReason::missing;
        // Needed to test a missing name, since the minimal sample would supply one.
        bool alone = false;  // read as it is, not merged into a minimal sample
    };
    // Null counts as missing for every word tried here, so it fails only the required name. A
    // value of another type fails the required and strict words, while optional and defaulted ones
    // let it pass. No conversion is attempted: the text "5" is not a count. A required list fails
    // as a whole under its own key when one element fails, whatever is wrong with that element.
    const Case cases[] = {
        {"required missing", R"({"parts": []})", "name", MappingFailureReason::missing, true},
        {"required null", R"({"name": null, "parts": []})", "name"},
        {"required of another type", R"({"name": 5, "parts": []})", "name", MappingFailureReason::anotherType},
        {"strict optional null", R"({"title": null})", nullptr},
        {"strict optional of another type", R"({"title": 5})", "title", MappingFailureReason::anotherType},
        {"optional of another type", R"({"count": "5"})", nullptr},
        {"defaulted of another type", R"({"flag": "yes"})", nullptr},
        {"strict defaulted null", R"({"code": null})", nullptr},
        {"strict defaulted of another type", R"({"code": 1})", "code", MappingFailureReason::anotherType},
        {"required list element fails", R"({"parts": [{"id": "a"}, {"note": "x"}]})", "parts",
         MappingFailureReason::listElementFailed},
        {"required list element not an object", R"({"parts": [{"id": "a"}, 3]})", "parts",
         MappingFailureReason::listElementFailed},
        {"required list element null", R"({"parts": [null]})", "parts", MappingFailureReason::listElementFailed},
        {"optional list element fails", R"({"optionalParts": [{"id": "a"}, {}]})", nullptr},
        {"map member of another type", R"({"messages": {"a": "b", "c": 1}})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sample = Sample::fromJson(c.alone ? parse(c.json) : sampleWith(c.json));
        if (c.failedKey == nullptr) {
            // The message is evaluated only when the expectation fails, so the failure is not
            // asked for on a record that was read.
            EXPECT_TRUE(sample.ok()) << sample.failure().description();
            continue;
        }
        ASSERT_FALSE(sample.ok());
        EXPECT_EQ(sample.failure().key, c.failedKey);
        EXPECT_EQ(sample.failure().reason, c.reason);
    }
}

TEST(MappingTest, FieldsThatFailUnderLenientWordsGetNoValueOrTheirDefault) {
    // Each value is wrong in its own way: 1.5 is not whole, 1 is not a boolean, "Red" differs from
    // "red" in case, the part lacks its id, and "59,93" has a comma. None of these fields is
    // required or strict, so the record still reads.
    const auto sample = Sample::fromJson(sampleWith(
        R"({"count": 1.5, "flag": 1, "optionalParts": [{"id": "a"}, {}], "defaultedParts": [{"id": "a"}, 7],
            "colour": "Red", "part": {"note": "no id"}, "amount": "abc", "lat": "59,93", "messages": [1]})"));
    ASSERT_TRUE(sample.ok()) << sample.failure().description();
    EXPECT_FALSE(sample->count);
    EXPECT_FALSE(sample->flag);
    // One bad element costs the whole list here too, and what remains is no list instead of a
    // shortened one.
    EXPECT_FALSE(sample->optionalParts);
    EXPECT_TRUE(sample->defaultedParts.empty());  // the valid first element is lost with the broken one
    EXPECT_FALSE(sample->colour);
    EXPECT_FALSE(sample->part);
    EXPECT_EQ(sample->amount, Decimal(1));
    EXPECT_FALSE(sample->lat);
    EXPECT_TRUE(sample->messages.empty());
}

TEST(MappingTest, ReadsEveryKindOfValue) {
    // The count is written as 5.0 and still reads as the integer 5, because its value is whole.
    // The key "ignored" matches no field and causes no failure.
    const auto sample = Sample::fromJson(sampleWith(
        R"({"title": "t", "count": 5.0, "flag": true, "code": "c", "settings": {"size": 1000000}, "lat": "55.75",
            "amount": 0.1, "colour": "DarkBlue", "part": {"id": "p"}, "parts": [{"id": "a"}, {"id": "b"}],
            "messages": {"k": "v"}, "ignored": [1, 2]})"));
    ASSERT_TRUE(sample.ok()) << sample.failure().description();
    EXPECT_EQ(sample->title, "t");
    EXPECT_EQ(sample->count, 5);
    EXPECT_TRUE(sample->flag);
    EXPECT_EQ(sample->code, "c");
    EXPECT_EQ(sample->size, 1000000);
    EXPECT_EQ(sample->lat, 55.75);
    // Comparing the text shows that 0.1 became exactly that decimal and not the longer expansion
    // of the nearest double.
    EXPECT_EQ(sample->amount.toString(), "0.1");
    EXPECT_EQ(sample->colour, Colour::darkBlue);
    EXPECT_EQ(sample->part->id, "p");
    ASSERT_EQ(sample->requiredParts.size(), 2u);
    EXPECT_EQ(sample->requiredParts[1].id, "b");
    EXPECT_EQ(sample->messages.at("k"), "v");
}

TEST(MappingTest, DottedKeyNeedsAnObjectOnTheWay) {
    // The path breaks at a number, breaks at null, or arrives at a value of another type. The size
    // is optional, so each of these leaves it absent and the record still reads.
    for (const char* settings : {R"({"settings": 5})", R"({"settings": null})", R"({"settings": {"size": "1"}})"}) {
        SCOPED_TRACE(settings);
        const auto sample = Sample::fromJson(sampleWith(settings));
        ASSERT_TRUE(sample.ok());
        EXPECT_FALSE(sample->size);
    }
}

TEST(MappingTest, FailureNamesTheKeyTheValueAndTheNestedCause) {
    const auto sample = Sample::fromJson(parse(R"({"name": "n", "parts": [{"id": "a"}, {"id": 7}]})"));
    ASSERT_FALSE(sample.ok());
    const MappingFailure& failure = sample.failure();
    EXPECT_EQ(failure.key, "parts");
    // The failure describes the value under its own key, which is the whole list. The failing
    // element is described only in the nested cause.
    EXPECT_EQ(failure.found, "an array of 2 elements");
    // The text goes from the outside in: the key "parts", then element 1, counted from zero, then
    // the key "id" with the 7 that was found there.
    EXPECT_EQ(failure.description(),
              R"("parts": a list element failed (found an array of 2 elements), because element 1 (an object of 1 )"
              R"(members): "id": another type (found 7))");
}

TEST(MappingTest, ReadingAnythingButAnObjectFailsOnTheFirstRequiredKey) {
    for (const char* text : {"[]", "3", "\"text\"", "null"}) {
        SCOPED_TRACE(text);
        const auto sample = Sample::fromJson(parse(text));
        ASSERT_FALSE(sample.ok());
        EXPECT_EQ(sample.failure().key, "name");
    }
}

TEST(MappingTest, WritingLeavesAbsentValuesOutOrWritesNullAndNestedRecordsInherit) {
    // Title, count and the optional list are left unset, so the two writings below differ in how
    // they treat them.
    const Sample sample{.name = "n",
                        .code = "c",
                        .size = 10,
                        .lat = 37,
                        .amount = *Decimal::parse("12.50"),
                        .colour = Colour::darkBlue,
                        .part = Part{.id = "p"},
                        .requiredParts = {Part{.id = "a"}}};
    // False, the empty list and the empty map are values, so they are written even when absent
    // ones are left out. The double 37 becomes the text "37.0", and parsing the text again turns
    // the decimal into a plain number that can be compared with 12.5.
    EXPECT_EQ(parse(jsonText(sample.toJson())),
              parse(R"({"name": "n", "flag": false, "code": "c", "settings": {"size": 10}, "lat": "37.0",
                        "amount": 12.5, "colour": "DarkBlue", "part": {"id": "p"}, "parts": [{"id": "a"}],
                        "defaultedParts": [], "messages": {}})"));
    // The option is handed down to nested records: the part, and the element inside the list, gain
    // a null note as well.
    EXPECT_EQ(parse(jsonText(sample.toJson({.includeAbsentValues = true}))),
              parse(R"({"name": "n", "title": null, "count": null, "flag": false, "code": "c",
                        "settings": {"size": 10}, "lat": "37.0", "amount": 12.5, "colour": "DarkBlue",
                        "part": {"id": "p", "note": null}, "parts": [{"id": "a", "note": null}],
                        "optionalParts": null, "defaultedParts": [], "messages": {}})"));
}

TEST(MappingTest, DecimalsAreWrittenWithTheirOwnDigits) {
    const Sample sample{.name = "n", .code = "c", .amount = *Decimal::parse("12345678901234567890.123456789012345678")};
    const std::string text = toJsonText(sample);
    // The number has 38 digits, more than a double can hold. Searching the raw text checks the
    // digits as they were written.
    EXPECT_NE(text.find(R"("amount":12345678901234567890.123456789012345678)"), std::string::npos) << text;
    // This number needs all of its 17 significant digits: a reader that rounded it to fewer would
    // give 0.3.
    const auto back = recordFromJsonText<Sample>(R"({"name": "n", "parts": [], "amount": 0.30000000000000004})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->amount.toString(), "0.30000000000000004");
}

TEST(MappingTest, JsonTextIsCompactAndReadsBack) {
    // The name contains a real line break, which has to come out escaped for the search for a
    // newline below to find nothing.
    const Sample sample{.name = "name \"quoted\"\n",
                        .title = "Тест",
                        .count = -4,
                        .code = "c",
                        .lat = 55.75,
                        .amount = *Decimal::parse("0.001"),
                        .colour = Colour::red,
                        .requiredParts = {Part{.id = "a", .note = "n"}},
                        .messages = {{"k", "v"}}};
    const std::string text = toJsonText(sample);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);
    const auto back = recordFromJsonText<Sample>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, sample.name);
    EXPECT_EQ(back->title, sample.title);
    EXPECT_EQ(back->count, sample.count);
    EXPECT_EQ(back->lat, sample.lat);
    EXPECT_EQ(back->amount, sample.amount);
    EXPECT_EQ(back->colour, sample.colour);
    EXPECT_EQ(back->requiredParts[0].note, "n");
    EXPECT_EQ(back->messages, sample.messages);
}

TEST(MappingTest, RecordFromTextNeedsAnObjectThatReads) {
    // The texts fail for different reasons: nothing to parse, an array even when its element would
    // read, an object without the required id, null, and extra text after a complete object.
    for (const char* text : {"", "{", "[]", R"([{"id": "a"}])", R"({"note": "x"})", "null", R"({"id": "a"} x)"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(recordFromJsonText<Part>(text));
    }
    // White space around the object is allowed.
    EXPECT_EQ(recordFromJsonText<Part>(R"( {"id": "a"} )")->id, "a");
}

TEST(MappingTest, ListFromTextDropsObjectsThatDoNotRead) {
    struct Case {
        const char* name;
        const char* text;
        // No value means that the text is refused as a whole, which is different from an empty
        // list.
        std::optional<std::vector<std::string>> ids;
    };
    // An object that does not read is dropped from an array, but an element that is not an object
    // refuses the entire text. A single object counts as a list of one, and when it does not read
    // the result is no list instead of an empty one.
    const Case cases[] = {
        {"array of objects", R"([{"id": "a"}, {"note": "x"}, {"id": "b"}])", std::vector<std::string>{"a", "b"}},
        {"empty array", "[]", std::vector<std::string>{}},
        {"single object", R"({"id": "a"})", std::vector<std::string>{"a"}},
        {"single object that does not read", R"({"note": "x"})", std::nullopt},
        {"array holding a number", R"([{"id": "a"}, 1])", std::nullopt},
        {"array holding null", R"([{"id": "a"}, null])", std::nullopt},
        {"a string", R"("a")", std::nullopt},
        {"text that does not parse", R"([{"id": "a"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parts = recordsFromJsonText<Part>(c.text);
        ASSERT_EQ(parts.has_value(), c.ids.has_value());
        // Refused texts have no ids to compare, and the assertion above has already checked that
        // this was expected.
        if (!parts) continue;
        std::vector<std::string> ids;
        for (const Part& part : *parts) ids.push_back(part.id);
        EXPECT_EQ(ids, *c.ids);
    }
    EXPECT_EQ(toJsonText(std::vector<Part>{{.id = "a"}, {.id = "b", .note = "n"}}),
              R"([{"id":"a"},{"id":"b","note":"n"}])");
}

TEST(MappingTest, BodyRecordsEncodeUnderFieldNamesAndLeaveAbsentValuesOut) {
    const Outer minimal{.inner = {.login = "l"}, .code = 1234};
    EXPECT_EQ(minimal.encode(), parse(R"({"inner": {"login": "l"}, "code": 1234})"));
    // An empty text and a zero are still values, so all of them are written. Only an optional
    // without a value is left out.
    const Outer full{.inner = {.login = "", .token = "t"}, .code = 0, .comment = ""};
    EXPECT_EQ(full.encode(), parse(R"({"inner": {"login": "", "token": "t"}, "code": 0, "comment": ""})"));
}

TEST(MappingTest, FieldWithACodecOfItsOwn) {
    struct Case {
        const char* json;
        // Keeps a failed read apart from a read that gives no date, since the date is empty in
        // both cases.
        bool reads;
        std::optional<std::int64_t> date;
    };
    const Case cases[] = {
        {R"({"date": "123"})", true, 123},
        {R"({"date": 123})", true, 123},
        {R"({"date": "1.5"})", true, std::nullopt},
        {R"({"date": ""})", true, std::nullopt},
        {R"({})", true, std::nullopt},
        {R"({"date": 1.5})", false, std::nullopt},
        {R"({"date": true})", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto stamp = Stamp::fromJson(parse(c.json));
        ASSERT_EQ(stamp.ok(), c.reads);
        if (stamp) {
            EXPECT_EQ(stamp->date, c.date);
        }
    }
    // A date is written as a number even though it may have been read from text, so "123" would
    // come back as 123.
    EXPECT_EQ(Stamp{.date = 5}.toJson(), parse(R"({"date": 5})"));
    // The codec reports that there is nothing to write, and by default the key is then omitted.
    EXPECT_EQ(Stamp{}.toJson(), Json::object());
    EXPECT_EQ(Stamp{}.toJson({.includeAbsentValues = true}), parse(R"({"date": null})"));
}

TEST(MappingTest, EnumerationStringsMapBothWays) {
    EXPECT_EQ(toString(Colour::darkBlue), "DarkBlue");
    EXPECT_EQ(enumFromString<Colour>("DarkBlue"), Colour::darkBlue);
    // Letters must match in case, and the empty text is not taken for some first or default value.
    EXPECT_FALSE(enumFromString<Colour>("darkblue"));
    EXPECT_FALSE(enumFromString<Colour>(""));
    // The values come in the order of the table.
    EXPECT_EQ(allCases<Colour>(), (std::array{Colour::red, Colour::darkBlue}));
}

}  // namespace
}  // namespace corvel
