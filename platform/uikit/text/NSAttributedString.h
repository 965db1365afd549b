#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/text/NSRange.h"
#include "platform/uikit/views/UIColor.h"
#include "platform/uikit/text/UIFont.h"

namespace uikit {

enum class NSTextAlignment { left, center, right, justified, natural };

enum class NSLineBreakMode { byWordWrapping, byCharWrapping, byClipping, byTruncatingHead, byTruncatingTail, byTruncatingMiddle };

enum class NSUnderlineStyle { none = 0, single = 1, thick = 2, doubleLine = 9 };

struct NSParagraphStyle {
    CGFloat lineSpacing = 0;
    // 0 means the font's own line height.
    CGFloat lineHeightMultiple = 0;
    NSTextAlignment alignment = NSTextAlignment::natural;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
    bool operator==(const NSParagraphStyle&) const = default;
};

// The attributes of one run of text; an absent member is an attribute the run does not carry.
struct NSAttributes {
    std::optional<UIFont> font{};
    std::optional<UIColor> foregroundColor{};
    std::optional<NSUnderlineStyle> strikethroughStyle{};
    std::optional<UIColor> strikethroughColor{};
    // A link's value as text: an address, or a plain word that the app interprets itself.
    std::optional<std::string> link{};
    std::optional<NSParagraphStyle> paragraphStyle{};

    // These attributes with every member that `other` carries replaced by `other`'s.
    NSAttributes merged(const NSAttributes& other) const;
    bool operator==(const NSAttributes&) const = default;
};

// Text with attributes over runs of it. Ranges are in UTF-16 code units, as on the platform.
class NSAttributedString {
public:
    struct Run {
        NSRange range;
        NSAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(std::string string, NSAttributes attributes = {});

    const std::string& string() const { return string_; }
    std::size_t length() const;
    // Maximal runs: neighbours never carry equal attributes.
    std::vector<Run> runs() const;
    // The attributes at a UTF-16 index; empty attributes beyond the end.
    NSAttributes attributes(std::size_t index) const;
    // Runs in order, each written as its text followed by its attributes in braces, one "Key = value;" per line
    // in a fixed key order. Equal strings describe equally, so lists use it in row identities.
    std::string description() const;

    bool operator==(const NSAttributedString&) const = default;

protected:
    struct Piece {
        std::size_t length;  // UTF-16 units
        NSAttributes attributes;
        bool operator==(const Piece&) const = default;
    };
    // Applies `change` to the attributes over `range`, splitting pieces at its ends; out-of-range parts are cut.
    template <typename Change>
    void changeAttributes(NSRange range, Change change);
    void coalesce();

    std::string string_;
    std::vector<Piece> pieces_;
};

class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;
    explicit NSMutableAttributedString(const NSAttributedString& other) : NSAttributedString(other) {}

    void append(const NSAttributedString& other);
    // Adds (overrides) the attributes that `attributes` carries over `range`; the rest stay.
    void addAttributes(const NSAttributes& attributes, NSRange range);
    // Replaces every attribute over `range`.
    void setAttributes(const NSAttributes& attributes, NSRange range);
};

}  // namespace uikit
