#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Common/Json.h"
#include "Corvel/Common/RecordText.h"

namespace corvel::testing {

inline Json json(std::string_view text) {
    std::optional<Json> value = parseJson(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Json());
}

// One reading of a record: the JSON object read and either the key that fails the reading or, when it succeeds,
// the record's writing (which holds every field the record read, so it shows what was read).
struct ReadCase {
    std::string name;
    std::string input;
    std::string writes;      // JSON of the record's writing; empty when the reading fails
    std::string failingKey;  // empty when the reading succeeds
};

inline ReadCase reads(std::string name, std::string input, std::string writes) {
    return {std::move(name), std::move(input), std::move(writes), {}};
}

inline ReadCase failsAt(std::string name, std::string input, std::string key) {
    return {std::move(name), std::move(input), {}, std::move(key)};
}

// Compares through JSON text, where a decimal is a plain JSON number.
template <MappedRecord T>
Json writingOf(const T& record, WriteOptions options = {}) {
    return json(jsonText(record.toJson(options)));
}

template <MappedRecord T>
void expectReadings(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MappingResult<T> result = T::fromJson(json(c.input));
        if (!c.failingKey.empty()) {
            ASSERT_FALSE(result.ok()) << jsonText(result->toJson());
            EXPECT_EQ(result.failure().key, c.failingKey) << result.failure().description();
        } else {
            ASSERT_TRUE(result.ok()) << result.failure().description();
            EXPECT_EQ(writingOf(*result), json(c.writes));
        }
    }
}

// The compact text of the record read from `text` reads back into a record that writes the same text, and that
// text says what `text` says.
template <MappedRecord T>
void expectRoundTrip(std::string_view text) {
    SCOPED_TRACE(std::string(text));
    const std::optional<T> record = recordFromJsonText<T>(text);
    ASSERT_TRUE(record.has_value());
    const std::string written = toJsonText(*record);
    EXPECT_EQ(written.find('\n'), std::string::npos);
    EXPECT_EQ(json(written), json(text));
    const std::optional<T> back = recordFromJsonText<T>(written);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(toJsonText(*back), written);
}

}  // namespace corvel::testing
