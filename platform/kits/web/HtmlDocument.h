#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// A piece of running text: plain, bold, or a link to `href` (as written on the page).
struct HtmlRun {
    std::string text{};
    std::optional<std::string> href{};
    bool bold = false;

    bool operator==(const HtmlRun&) const = default;
};

struct HtmlCell {
    std::vector<HtmlRun> runs{};
    bool header = false;

    bool operator==(const HtmlCell&) const = default;
};

struct HtmlBlock {
    enum class Kind { paragraph, heading, listItem, preformatted, image, table };

    Kind kind = Kind::paragraph;
    int headingLevel = 0;            // 1 to 6 for headings
    std::vector<HtmlRun> runs{};     // text of paragraphs, headings, list items and preformatted text
    std::string source{};            // image address as written
    std::string alternative{};       // image's alt text
    std::optional<int> width{};      // image size as the page gives it, in points
    std::optional<int> height{};
    std::vector<std::vector<HtmlCell>> rows{};  // table rows
    std::vector<std::string> anchors{};          // names a "#name" link of the page scrolls to (ids, <a name>)

    bool operator==(const HtmlBlock&) const = default;
};

// The readable part of a web page: its title and its blocks in order. Scripts, styles, frames and embedded
// objects are dropped unread; unknown tags give their text; tables inside tables read as text.
struct HtmlDocument {
    std::string title{};
    std::vector<HtmlBlock> blocks{};

    static HtmlDocument parse(std::string_view html);
    // Preformatted text of a plain-text answer.
    static HtmlDocument plainText(std::string_view text);
};

}  // namespace kits
