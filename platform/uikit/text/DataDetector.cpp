/*
 * Finds web and mail addresses, phone numbers and Russian street addresses in plain text with ICU
 * regular expressions. `detectLinks` runs the requested kinds one after another over a single
 * `Detection`, which holds the text and the links found so far. Each pass refines its raw matches
 * and offers them to `add`, which drops whatever overlaps an earlier link, so the order of the
 * passes is their priority. `links` then puts the result in text order. Offsets stay in UTF-16
 * units throughout, as both ICU and `NSRange` count them.
 */
#include "platform/uikit/text/DataDetector.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/core/Fatal.h"
#include "platform/uikit/text/UITextView.h"

namespace uikit {
namespace {

// A web address runs to the next blank; closing punctuation after it belongs to the sentence.
const char16_t* const webPattern = uR"((?<![\p{L}\p{N}@])(?:https?://|www\.)[^\s<>"«»]+)";
// The lookbehind keeps a match from starting in the middle of a longer name. The domain needs a
// dot with something after it, so "a@b" is no match and the full stop that ends a sentence stays
// outside.
const char16_t* const mailPattern =
    uR"((?<![\p{L}\p{N}._%+\-])[\p{L}\p{N}._%+\-]+@[\p{L}\p{N}\-]+(?:\.[\p{L}\p{N}\-]+)+)";
// Deliberately loose: it takes any run of digits and bracketed digits with at most one blank or
// dash between them. `phones` decides by digit count which runs are numbers.
const char16_t* const phonePattern = uR"((?<![\p{L}\p{N}+])(?:\+\s?)?(?:\(\d+\)|\d)(?:[ \-]?(?:\(\d+\)|\d))*)";
// A street, by its kind before or after its name, and a house number; a city (and a postcode) may come first.
const char16_t* const addressPattern =
    uR"((?<!\p{L})(?:(?:\d{6},\s*)?(?:г\.|город)\s?\p{Lu}[\p{L}\-]*(?:\s\p{Lu}[\p{L}\-]*)?,\s*)?)"
    uR"((?:(?i:улица|ул\.|проспект|просп\.|пр-т|переулок|пер\.|шоссе|ш\.|бульвар|б-р|набережная|наб\.|площадь|пл\.|проезд))"
    uR"(\s?[\p{Lu}\p{N}][\p{L}\p{N}\-]*(?:\s\p{Lu}[\p{L}\-]*)?)"
    uR"(|[\p{Lu}\p{N}][\p{L}\p{N}\-]*(?:\s[\p{L}\-]+)?\s(?i:улица|ул\.|проспект|пр-т|переулок|пер\.|шоссе|бульвар|набережная|площадь|проезд)))"
    uR"(,?\s*(?:(?i:д\.|дом)\s?)?\d+\p{L}?(?:/\d+)?(?:,?\s*(?i:к\.|корп\.|корпус|стр\.|строение)\s?\d+)*(?![\p{L}\p{N}]))";

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Works on UTF-8 bytes, so a blank becomes "%20" and the letter "д" becomes "%D0%B4". The bytes
// must be unsigned: `isalnum` does not accept negative values, and "%02X" would print a negative
// one with more than two digits.
std::string percentEncoded(const std::string& text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        if (std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += char(byte);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        }
    }
    return encoded;
}

// Text views detect on every layout pass: each pattern is compiled once (compiled patterns are immutable and
// may be shared between threads).
const icu::RegexPattern& compiled(const char16_t* pattern) {
    // Keyed by the pointer, not by the characters, so callers must pass the constants above and
    // not a temporary buffer. Entries are never removed, which keeps the returned reference valid
    // after the lock is released.
    static std::mutex mutex;
    static std::map<const char16_t*, std::unique_ptr<icu::RegexPattern>> patterns;
    const std::lock_guard lock(mutex);
    auto& entry = patterns[pattern];
    if (!entry) {
        UErrorCode status = U_ZERO_ERROR;
        entry.reset(icu::RegexPattern::compile(icu::UnicodeString(pattern), 0, status));
        if (U_FAILURE(status)) platform::fatal(std::string("Data detector pattern: ") + u_errorName(status));
    }
    return *entry;
}

// Every match of `pattern` in `text`, with the UTF-16 range it covers.
template <typename Accept>
void forEachMatch(const char16_t* pattern, const icu::UnicodeString& text, Accept accept) {
    // The matcher refers to `text` without copying it, so `text` must stay unchanged while matches
    // are read. On an ICU error the search ends, and matches already reported stand.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(compiled(pattern).matcher(text, status));
    if (U_FAILURE(status)) return;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        accept(start, end);
    }
}

class Detection {
public:
    explicit Detection(const std::string& text) : text_(icu::UnicodeString::fromUTF8(text)) {}

    void web() {
        forEachMatch(webPattern, text_, [&](int32_t start, int32_t end) {
            while (end > start &&
                   std::u16string_view(u".,;:!?)'\"").find(text_.charAt(end - 1)) != std::u16string_view::npos)
                --end;
            std::string address = utf8(text_.tempSubStringBetween(start, end));
            // The scheme is added to the URL alone; the range still covers just what was written.
            if (address.starts_with("www.")) address = "http://" + address;
            add(start, end, address);
        });
    }

    void mail() {
        forEachMatch(mailPattern, text_, [&](int32_t start, int32_t end) {
            add(start, end, "mailto:" + utf8(text_.tempSubStringBetween(start, end)));
        });
    }

    void phones() {
        forEachMatch(phonePattern, text_, [&](int32_t start, int32_t end) {
            const icu::UnicodeString found = text_.tempSubStringBetween(start, end);
            // Rejects a run that goes straight on into a word. At the end of the text `char32At`
            // yields U+FFFF, which is not alphanumeric.
            if (u_isalnum(text_.char32At(end))) return;
            std::string digits;
            for (int32_t i = 0; i < found.length(); ++i) {
                // ICU's \d also matches decimal digits of other scripts; they are turned into
                // ASCII digits for the URL.
                if (u_isdigit(found.charAt(i))) digits += char('0' + u_charDigitValue(found.charAt(i)));
            }
            const bool international = found.charAt(0) == u'+';
            // A local number has exactly the shape "123-45-67": seven digits in nine units with
            // dashes at 3 and 6. Anything else needs 10 to 15 digits: "+7 (495) 123-45-67" has 11
            // and becomes "tel:+74951234567".
            const bool local =
                digits.size() == 7 && found.length() == 9 && found.charAt(3) == u'-' && found.charAt(6) == u'-';
            if (!local && (digits.size() < 10 || digits.size() > 15)) return;
            // More than one opening bracket rules the run out. Without brackets both searches give
            // -1 and the run passes.
            if (found.indexOf(u'(') != found.lastIndexOf(u'(')) return;
            add(start, end, "tel:" + std::string(international ? "+" : "") + digits);
        });
    }

    void addresses() {
        forEachMatch(addressPattern, text_, [&](int32_t start, int32_t end) {
            add(start, end, "maps:?q=" + percentEncoded(utf8(text_.tempSubStringBetween(start, end))));
        });
    }

    // Links were added pass by pass, so they need sorting; as they never overlap, no two share a
    // location. The list is moved out, so call this once, after the last pass.
    std::vector<DetectedLink> links() {
        std::sort(links_.begin(), links_.end(),
                  [](const DetectedLink& a, const DetectedLink& b) { return a.range.location < b.range.location; });
        return std::move(links_);
    }

private:
    // The first kind to claim a piece of text keeps it.
    void add(int32_t start, int32_t end, std::string url) {
        if (end <= start) return;
        const NSRange range{std::size_t(start), std::size_t(end - start)};
        for (const auto& link : links_) {
            // The ranges are half-open: [0, 5) and [5, 9) touch without overlapping, and both are
            // kept.
            if (range.location < link.range.end() && link.range.location < range.end()) return;
        }
        links_.push_back({range, std::move(url)});
    }

    icu::UnicodeString text_;
    std::vector<DetectedLink> links_;
};

}  // namespace

std::vector<DetectedLink> detectLinks(const std::string& text, unsigned types) {
    Detection detection(text);
    if (types & UITextView::link) {
        detection.web();
        detection.mail();
    }
    if (types & UITextView::phoneNumber) detection.phones();
    if (types & UITextView::address) detection.addresses();
    return detection.links();
}

}  // namespace uikit
