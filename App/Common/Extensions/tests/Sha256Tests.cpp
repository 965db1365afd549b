/*
 * Checks the SHA-256 digest, given as 64 lower-case hexadecimal digits, against known values, and
 * that the text and byte overloads agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App/Common/Extensions/Sha256.h"

namespace {

TEST(Sha256Test, PublishedVectorsAndPasswords) {
    struct Case {
        const char* name;
        std::string text;
        const char* digest;
    };
    // The lengths exercise the padding. The "two blocks" text has 56 bytes; with the marker byte
    // and the 8-byte length it needs 65, one more than a block holds. A million bytes fill exactly
    // 15625 blocks, so the padding takes a block of its own.
    const Case cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a million a", std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Two UTF-8 bytes per Cyrillic letter.
        {"cyrillic", "пароль", "2dbc574daca52689a24fb60e835f8c19a36400830df7350859dd32d1abaaec5d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto digest = sha256(c.text);
        EXPECT_EQ(digest.size(), 64u);
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(digest, c.digest);
    }
}

TEST(Sha256Test, TextAndBytesAgree) {
    const std::string text = "пароль";
    std::vector<std::byte> bytes;
    // The cast keeps the bit pattern even where `char` is signed and the Cyrillic bytes are
    // negative.
    for (char c : text) bytes.push_back(std::byte(c));
    // Six letters at two bytes each, which confirms that the source text is UTF-8.
    EXPECT_EQ(bytes.size(), 12u);
    EXPECT_EQ(sha256(text), sha256(std::span<const std::byte>(bytes)));
}

}  // namespace
