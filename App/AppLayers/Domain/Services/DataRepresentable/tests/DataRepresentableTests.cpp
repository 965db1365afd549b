/*
 * Checks that values survive encoding and decoding unchanged, and that ill-formed, truncated or
 * differently shaped bytes give no value.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/DataRepresentable/DataRepresentable.h"

namespace {

// None when either direction fails, so a failed encoding cannot pass for an equal value.
template <class T>
std::optional<T> roundTrip(const T& value) {
    const auto data = DataRepresentable<T>::data(value);
    if (!data) return std::nullopt;
    return DataRepresentable<T>::make(*data);
}

Data bytes(std::initializer_list<std::uint8_t> list) {
    return Data{.bytes = list};
}

TEST(DataRepresentableTest, RawBytes) {
    EXPECT_FALSE(DataRepresentable<Data>::make(Data{}));
    EXPECT_EQ(DataRepresentable<Data>::make(bytes({1, 2})), bytes({1, 2}));
}

TEST(DataRepresentableTest, StringsAreUtf8) {
    // Unlike raw bytes, empty text is a value: it encodes to no bytes, and no bytes read back as
    // empty text.
    EXPECT_EQ(roundTrip(std::string()), std::string());
    EXPECT_EQ(roundTrip(std::string("Заявка №1")), "Заявка №1");
    // 0xC3 opens a two-byte sequence that the end of the input cuts off.
    EXPECT_FALSE(DataRepresentable<std::string>::make(bytes({0x41, 0xC3})));
    EXPECT_FALSE(DataRepresentable<std::string>::make(bytes({0xFF})));
    // 0x28 is no continuation byte, so the text is refused before it becomes bytes.
    EXPECT_FALSE(DataRepresentable<std::string>::data(std::string("\xC3\x28")));
}

TEST(DataRepresentableTest, NumbersAndBooleansRoundTrip) {
    // The two limits show that the full signed 64-bit range is kept.
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-42}, INT64_MAX, INT64_MIN}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(roundTrip(value), value);
    }
    EXPECT_EQ(roundTrip(true), true);
    EXPECT_EQ(roundTrip(false), false);
}

TEST(DataRepresentableTest, BytesOfAnotherShapeGiveNoValue) {
    const auto text = DataRepresentable<std::string>::data("12").value();
    // As CBOR, the byte of "1" (0x31) is the whole number -18; the byte of "2" is then left over,
    // and strict reading refuses it.
    EXPECT_FALSE(DataRepresentable<std::int64_t>::make(text));
    EXPECT_FALSE(DataRepresentable<bool>::make(text));
    EXPECT_FALSE(DataRepresentable<std::int64_t>::make(Data{}));
    EXPECT_FALSE(DataRepresentable<bool>::make(DataRepresentable<std::int64_t>::data(1).value()));
    EXPECT_FALSE(DataRepresentable<std::int64_t>::make(DataRepresentable<bool>::data(true).value()));

    const auto array = DataRepresentable<std::vector<std::string>>::data({"a", "b"}).value();
    EXPECT_FALSE((DataRepresentable<std::map<std::string, std::string>>::make(array)));
    EXPECT_FALSE(DataRepresentable<std::vector<std::int64_t>>::make(array));
    // A truncated encoding.
    auto truncated = array;
    // The array still announces two elements, but the second has lost its only character.
    truncated.bytes.pop_back();
    EXPECT_FALSE(DataRepresentable<std::vector<std::string>>::make(truncated));
}

TEST(DataRepresentableTest, DictionariesAndArraysRoundTrip) {
    const std::map<std::string, std::int64_t> counts{{"a", 1}, {"b", -2}};
    EXPECT_EQ(roundTrip(counts), counts);
    const std::vector<std::string> names{"x", "", "Ё"};
    EXPECT_EQ(roundTrip(names), names);
    EXPECT_EQ(roundTrip(std::vector<bool>{}), std::vector<bool>{});
}

}  // namespace
