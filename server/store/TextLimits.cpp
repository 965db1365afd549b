/*
 * Counts the characters of a text as a reader sees them and holds customers' names to a length
 * limit in that measure, refusing the request with a message in Russian.
 */
#include "server/store/TextLimits.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "server/store/Context.h"

namespace loopback {

std::size_t characterCount(std::string_view text) {
    if (text.empty()) return 0;
    UErrorCode status = U_ZERO_ERROR;
    // A break iterator carries the text and position it is working on, so each thread keeps its
    // own and reuses it from call to call.
    thread_local const std::unique_ptr<icu::BreakIterator> breaker(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without ICU's break rules code points are the nearest count.
    const icu::UnicodeString string = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    if (!breaker) return std::size_t(string.countChar32());
    breaker->setText(string);
    std::size_t count = 0;
    // The iterator starts at boundary 0 and next gives the end of each character: "ab" yields 1,
    // 2, DONE, a count of 2.
    for (int32_t boundary = breaker->next(); boundary != icu::BreakIterator::DONE; boundary = breaker->next()) ++count;
    return count;
}

void checkPersonNames(const PersonNames& names, const std::optional<PersonNames>& stored) {
    if (names.firstName.empty()) refuse(400, "Укажите имя");
    // An absent name or an unchanged one passes before anything is counted. The limit is
    // inclusive: 100 characters pass, 101 are refused.
    const auto check = [](const std::string* name, const std::string* storedName, const char* refusal) {
        if (!name || (storedName && *name == *storedName) || characterCount(*name) <= longestName) return;
        refuse(400, std::string(refusal) + ": не больше " + std::to_string(longestName) + " символов");
    };
    const auto given = [](const std::optional<std::string>& name) { return name ? &*name : nullptr; };
    check(&names.firstName, stored ? &stored->firstName : nullptr, "Слишком длинное имя");
    check(given(names.lastName), stored ? given(stored->lastName) : nullptr, "Слишком длинная фамилия");
    check(given(names.patronymic), stored ? given(stored->patronymic) : nullptr, "Слишком длинное отчество");
}

}  // namespace loopback
