/*
 * Turns the bytes of a strings file into a map from key to text. The leading bytes choose the
 * encoding, UTF-16 is converted to UTF-8, and a Reader then walks the text once from left to right
 * with a single position that its methods share and move forward. A failure at any point gives
 * none for the whole table, so callers get no partial result. The Reader holds only a view, so the
 * decoded text must outlive it.
 */
#include "platform/kits/StringsTable.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/kits/Utf8.h"

namespace kits {
namespace {

// UTF-16 with its byte-order mark to UTF-8; none for a broken surrogate pair.
std::optional<std::string> fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    // Bytes 0 and 1 are the byte-order mark. The test on i + 1 keeps unit from reading past the
    // end.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00) {
            if (i + 3 >= bytes.size()) return std::nullopt;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low >= 0xE000) return std::nullopt;
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of 2 then passes the low half.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (code >= 0xDC00 && code < 0xE000) {
            return std::nullopt;
        }
        appendUtf8(out, code);
    }
    return out;
}

// The caller must have checked for a hex digit. Both cases work: 'B' is lowered to 'b' and gives 1
// + 10 = 11.
char32_t hexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<char32_t>(c - '0');
    return static_cast<char32_t>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<std::map<std::string, std::string>> table() {
        std::map<std::string, std::string> entries;
        skipSpace();
        // A table may stand inside the braces of a plain dictionary.
        const bool braced = peek('{');
        if (braced) {
            ++at_;
            skipSpace();
        }
        // A braced table stops at its closing brace. Without an opening brace the loop runs to the
        // end of the text, and a stray "}" fails as a key.
        while (at_ < text_.size() && !(braced && peek('}'))) {
            auto key = string();
            if (!key) return std::nullopt;
            skipSpace();
            std::string value = *key;  // "key"; alone gives the key as its own value
            if (peek('=')) {
                ++at_;
                skipSpace();
                auto read = string();
                if (!read) return std::nullopt;
                value = std::move(*read);
                skipSpace();
            }
            if (!peek(';')) return std::nullopt;
            ++at_;
            // When a key appears twice, the later entry replaces the earlier one.
            entries[std::move(*key)] = std::move(value);
            skipSpace();
        }
        if (braced) {
            if (!peek('}')) return std::nullopt;
            ++at_;
            skipSpace();
            // Only space and comments may follow the closing brace.
            if (at_ != text_.size()) return std::nullopt;
        }
        if (!ok_) return std::nullopt;
        return entries;
    }

private:
    bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }

    void skipSpace() {
        while (at_ < text_.size()) {
            if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
                ++at_;
            } else if (text_.substr(at_).starts_with("/*")) {
                const auto end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos) {
                    ok_ = false;
                    at_ = text_.size();
                    return;
                }
                at_ = end + 2;
            } else if (text_.substr(at_).starts_with("//")) {
                const auto end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    // A quoted text, or an unquoted word of letters, digits and "_$:./-"; anything else (an array, a nested
    // dictionary) is not a text.
    std::optional<std::string> string() {
        // Callers skip space and comments first. "/" is a word character here, so a "//" comment
        // would otherwise be read as a word.
        if (peek('"')) return quoted();
        std::string word;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("_$:./-").find(c) == std::string_view::npos) break;
            word += c;
            ++at_;
        }
        if (word.empty()) return std::nullopt;
        return word;
    }

    // The position must be on the opening quote, which string has checked with peek. Text that
    // ends before the closing quote gives none.
    std::optional<std::string> quoted() {
        ++at_;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char escaped = text_[at_++];
            switch (escaped) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                case 'U':
                case 'u': {
                    char32_t code = 0;
                    int digits = 0;
                    // At most four digits are taken, and fewer are enough: \U41 followed by a
                    // space gives 0x41, the letter A. A fifth digit is ordinary text.
                    while (digits < 4 && at_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[at_]))) {
                        code = code * 16 + hexValue(text_[at_]);
                        ++at_;
                        ++digits;
                    }
                    if (digits == 0) return std::nullopt;
                    appendUtf8(out, code);
                    break;
                }
                default:
                    out += escaped;
            }
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

std::optional<std::map<std::string, std::string>> parseStringsTable(std::string_view contents) {
    std::optional<std::string> decoded;
    if (contents.starts_with("\xFF\xFE")) {
        decoded = fromUtf16(contents, false);
    } else if (contents.starts_with("\xFE\xFF")) {
        decoded = fromUtf16(contents, true);
    } else {
        // Text without a UTF-16 mark is taken as UTF-8 as it stands. The three-byte UTF-8 mark is
        // cut off because the Reader would find it where the first key should start.
        decoded = std::string(contents.starts_with("\xEF\xBB\xBF") ? contents.substr(3) : contents);
    }
    if (!decoded) return std::nullopt;
    return Reader(*decoded).table();
}

std::optional<std::map<std::string, std::string>> readStringsTable(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string contents{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return parseStringsTable(contents);
}

}  // namespace kits
