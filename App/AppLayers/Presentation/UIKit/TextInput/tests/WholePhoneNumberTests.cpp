/*
 * Checks in one table which texts wholePhoneNumber() takes for a single complete Russian number.
 * Accepted spellings come back in one form, +7 and ten digits; the others must give nullopt, not a
 * partial number.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/TextInput/WholePhoneNumber.h"

namespace {

TEST(WholePhoneNumberTest, OnlyOneWholeRussianNumberIsANumber) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> expected;
    };
    // Eleven digits beginning with 8 or 7 have that digit replaced, and ten digits get +7 in
    // front, so 8 901 234 56 78 and (901) 2345678 both give +79012345678. A leading plus is
    // accepted only before a 7 with ten more digits.
    const Case cases[] = {
        {"international", "+7 (901) 234-56-78", "+79012345678"},
        {"trunk prefix", "8 901 234 56 78", "+79012345678"},
        {"country code without plus", "7-901-234-56-78", "+79012345678"},
        {"ten digits", "(901) 2345678", "+79012345678"},
        {"blanks and a line end around it", "  +79012345678\r\n", "+79012345678"},
        {"typographic spaces and dashes", "+7\u202F901\u00A0234\u201456\u221278", "+79012345678"},
        {"one digit", "9", std::nullopt},
        {"nine digits", "901234567", std::nullopt},
        {"twelve digits", "+7 901 234 56 789", std::nullopt},
        {"another country", "+8 901 234-56-78", std::nullopt},
        {"eleven digits beginning with another digit", "59012345678", std::nullopt},
        {"a plus before ten digits", "+9012345678", std::nullopt},
        {"a plus inside", "8 901 +234 56 78", std::nullopt},
        {"letters", "тел. 89012345678", std::nullopt},
        {"dots", "8.901.234.56.78", std::nullopt},
        {"nothing", "", std::nullopt},
        {"separators only", " (-) ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wholePhoneNumber(c.text), c.expected);
    }
}

}  // namespace
