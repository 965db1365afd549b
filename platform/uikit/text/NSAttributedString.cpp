/*
 * Stores attributed text as one UTF-8 string plus a list of pieces, each a UTF-16 length with its
 * attributes. Pieces hold no positions: `runs` and `attributes` find them by adding up lengths
 * from the start. The lengths must therefore add up to the length of the string, and changes to
 * attributes split and rejoin pieces without touching the text. Neighbouring pieces with equal
 * attributes are merged after each change, because equality compares the piece lists directly.
 */
#include "platform/uikit/text/NSAttributedString.h"

#include <algorithm>
#include <cstdio>

namespace uikit {
namespace {

// "%g" drops trailing zeros and keeps six significant digits, so 2.0 reads "2" and 1.25 reads
// "1.25".
std::string number(CGFloat value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string describe(const NSParagraphStyle& style) {
    return "Alignment " + std::to_string(int(style.alignment)) + ", LineSpacing " + number(style.lineSpacing) +
           ", LineHeightMultiple " + number(style.lineHeightMultiple) + ", LineBreakMode " +
           std::to_string(int(style.lineBreakMode));
}

}  // namespace

NSAttributes NSAttributes::merged(const NSAttributes& other) const {
    NSAttributes result = *this;
    if (other.font) result.font = other.font;
    if (other.foregroundColor) result.foregroundColor = other.foregroundColor;
    if (other.strikethroughStyle) result.strikethroughStyle = other.strikethroughStyle;
    if (other.strikethroughColor) result.strikethroughColor = other.strikethroughColor;
    if (other.link) result.link = other.link;
    if (other.paragraphStyle) result.paragraphStyle = other.paragraphStyle;
    return result;
}

NSAttributedString::NSAttributedString(std::string string, NSAttributes attributes) : string_(std::move(string)) {
    const std::size_t units = utf16Length(string_);
    // An empty string gets no piece, so its attributes are dropped and it equals a
    // default-constructed one.
    if (units > 0) pieces_.push_back({units, std::move(attributes)});
}

std::size_t NSAttributedString::length() const {
    std::size_t total = 0;
    for (const auto& piece : pieces_) total += piece.length;
    return total;
}

// The runs are maximal because `coalesce` has already joined equal neighbours; nothing is merged
// here.
std::vector<NSAttributedString::Run> NSAttributedString::runs() const {
    std::vector<Run> result;
    std::size_t location = 0;
    for (const auto& piece : pieces_) {
        result.push_back({{location, piece.length}, piece.attributes});
        location += piece.length;
    }
    return result;
}

NSAttributes NSAttributedString::attributes(std::size_t index) const {
    std::size_t location = 0;
    for (const auto& piece : pieces_) {
        if (index < location + piece.length) return piece.attributes;
        location += piece.length;
    }
    return {};
}

std::string NSAttributedString::description() const {
    std::string out;
    for (const auto& run : runs()) {
        // A run that does not fall on character boundaries contributes no text, but its attributes
        // are still written.
        out += substring(string_, run.range).value_or("");
        out += "{\n";
        const auto& a = run.attributes;
        if (a.foregroundColor) out += "    NSColor = " + a.foregroundColor->description() + ";\n";
        if (a.font) out += "    NSFont = \"" + a.font->description() + "\";\n";
        if (a.link) out += "    NSLink = \"" + *a.link + "\";\n";
        if (a.paragraphStyle) out += "    NSParagraphStyle = \"" + describe(*a.paragraphStyle) + "\";\n";
        if (a.strikethroughColor) out += "    NSStrikethroughColor = " + a.strikethroughColor->description() + ";\n";
        if (a.strikethroughStyle) out += "    NSStrikethrough = " + std::to_string(int(*a.strikethroughStyle)) + ";\n";
        out += "}";
    }
    return out;
}

// Rebuilds the list, cutting each piece into up to three parts: before, inside and after the
// range. One piece of length 5 with the range {1, 2} becomes lengths 1, 2 and 2, with `change`
// applied to the middle one. The template is defined here, so its callers must be in this file
// too.
template <typename Change>
void NSAttributedString::changeAttributes(NSRange range, Change change) {
    const std::size_t end = std::min(range.end(), length());
    if (range.location >= end) return;
    std::vector<Piece> result;
    std::size_t location = 0;
    for (auto& piece : pieces_) {
        const std::size_t pieceEnd = location + piece.length;
        // Clamping both ends to the piece makes `from` equal `to` for a piece outside the range,
        // which is then copied whole by the first or the last of the three steps.
        const std::size_t from = std::clamp(range.location, location, pieceEnd);
        const std::size_t to = std::clamp(end, location, pieceEnd);
        if (from > location) result.push_back({from - location, piece.attributes});
        if (to > from) result.push_back({to - from, change(piece.attributes)});
        if (pieceEnd > to) result.push_back({pieceEnd - to, piece.attributes});
        location = pieceEnd;
    }
    pieces_ = std::move(result);
    // The change may have made neighbours equal, for example when the same font is set on two
    // adjacent ranges in turn.
    coalesce();
}

void NSAttributedString::coalesce() {
    std::vector<Piece> result;
    for (auto& piece : pieces_) {
        if (!result.empty() && result.back().attributes == piece.attributes)
            result.back().length += piece.length;
        else
            result.push_back(std::move(piece));
    }
    pieces_ = std::move(result);
}

void NSMutableAttributedString::append(const NSAttributedString& other) {
    string_ += other.string();
    // `runs` returns a copy, so appending a text to itself does not loop over a list that is
    // growing.
    for (const auto& run : other.runs()) pieces_.push_back({run.range.length, run.attributes});
    coalesce();
}

void NSMutableAttributedString::addAttributes(const NSAttributes& attributes, NSRange range) {
    // Merging piece by piece keeps what differs: adding a link over a red run and a blue one
    // leaves two runs, each with its own colour.
    changeAttributes(range, [&](const NSAttributes& current) { return current.merged(attributes); });
}

void NSMutableAttributedString::setAttributes(const NSAttributes& attributes, NSRange range) {
    changeAttributes(range, [&](const NSAttributes&) { return attributes; });
}

}  // namespace uikit
