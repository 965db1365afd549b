/*
 * Turns HTML text into a flat list of blocks: paragraphs, headings, list items, preformatted text,
 * images and tables. The builder scans once from left to right, sending text between tags to the
 * current runs and each tag to a handler that changes the state or ends a block. Text gathers in
 * one run list, or in the latest table cell, until a tag or the end of the page closes the block.
 * Anchors wait in a list of their own until the next block is pushed and takes them.
 */
#include "platform/kits/web/HtmlDocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>

#include "platform/kits/Utf8.h"

namespace kits {
namespace {

// Works byte by byte and keeps the length, so a position found in the lowered copy is also valid
// in the original. The cast matters because tolower is undefined for negative values.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A no-break space is not in this list, so one written as "&nbsp;" survives the collapsing of
// spaces.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Replaces the named and numeric entities it knows. For an unknown one just the "&" is written,
// and the following rounds copy the rest, so "&foo;" stays as it was.
std::string decodeEntities(std::string_view text) {
    static const std::map<std::string, unsigned long, std::less<>> named{
        {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
        {"nbsp", 0xA0},    {"laquo", 0xAB},   {"raquo", 0xBB},   {"mdash", 0x2014}, {"ndash", 0x2013},
        {"hellip", 0x2026}, {"copy", 0xA9},   {"reg", 0xAE},     {"times", 0xD7},   {"rarr", 0x2192},
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const auto end = text.find(';', i);
        // The semicolon must stand at most ten characters after the "&"; otherwise a bare "&" in a
        // sentence would be paired with a distant one.
        if (end == std::string_view::npos || end - i > 10) {
            out += '&';
            continue;
        }
        const auto name = text.substr(i + 1, end - i - 1);
        unsigned long code = 0;
        bool known = false;
        // For "&#x416;" the name is "#x416", the digits are "416" and base 16 gives "Ж". The
        // number must use up the digits completely, so "&#12a;" stays as text.
        if (name.starts_with('#')) {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const auto digits = name.substr(hex ? 2 : 1);
            const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            known = error == std::errc() && at == digits.data() + digits.size() && !digits.empty();
        } else if (const auto found = named.find(name); found != named.end()) {
            code = found->second;
            known = true;
        }
        if (!known) {
            out += '&';
            continue;
        }
        // Numbers above the last Unicode code point become the replacement character.
        appendUtf8(out, code > 0x10FFFF ? char32_t{0xFFFD} : static_cast<char32_t>(code));
        // The loop's own step then moves past the semicolon.
        i = end;
    }
    return out;
}

// Tag and attribute names are held in lower case, so later comparisons use lower-case literals.
// Values are held with their entities decoded.
struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;
};

// Reads the tag that starts at `at` (just after "<"); moves `at` past its ">".
Tag readTag(std::string_view html, std::size_t& at) {
    // Broken markup is read as far as it goes: each loop also stops at the end of the text, where
    // a tag without ">" simply ends.
    Tag tag;
    if (at < html.size() && html[at] == '/') {
        tag.closing = true;
        ++at;
    }
    const auto nameStart = at;
    while (at < html.size() && !isSpace(html[at]) && html[at] != '>' && html[at] != '/') ++at;
    tag.name = lowered(html.substr(nameStart, at - nameStart));
    while (at < html.size() && html[at] != '>') {
        if (isSpace(html[at])) {
            ++at;
            continue;
        }
        // A slash between attributes marks the tag as self-closing. Inside an unquoted value it
        // belongs to the value, so href=a/b is read whole.
        if (html[at] == '/') {
            tag.selfClosing = true;
            ++at;
            continue;
        }
        const auto attributeStart = at;
        while (at < html.size() && !isSpace(html[at]) && html[at] != '=' && html[at] != '>' && html[at] != '/') ++at;
        const std::string name = lowered(html.substr(attributeStart, at - attributeStart));
        std::string value;
        while (at < html.size() && isSpace(html[at])) ++at;
        if (at < html.size() && html[at] == '=') {
            ++at;
            while (at < html.size() && isSpace(html[at])) ++at;
            if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
                const char quote = html[at++];
                const auto close = html.find(quote, at);
                // Without a closing quote the value takes the rest of the text.
                const auto end = close == std::string_view::npos ? html.size() : close;
                value = decodeEntities(html.substr(at, end - at));
                at = close == std::string_view::npos ? html.size() : end + 1;
            } else {
                const auto valueStart = at;
                while (at < html.size() && !isSpace(html[at]) && html[at] != '>') ++at;
                value = decodeEntities(html.substr(valueStart, at - valueStart));
            }
        }
        // emplace keeps the first of two attributes with the same name. An attribute without a
        // value is stored with an empty one, and a stray "=" without a name is dropped.
        if (!name.empty()) tag.attributes.emplace(name, std::move(value));
    }
    if (at < html.size()) ++at;
    return tag;
}

// Reads the leading digits and ignores what follows, so "120px" gives 120. A missing attribute,
// "auto", zero and negative numbers give none.
std::optional<int> dimension(const std::map<std::string, std::string>& attributes, const std::string& name) {
    const auto found = attributes.find(name);
    if (found == attributes.end()) return std::nullopt;
    int value = 0;
    const auto& text = found->second;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value <= 0 || at == text.data()) return std::nullopt;
    return value;
}

// Holds the state of one pass over one page. The finished document is moved out at the end, so a
// builder serves a single call of build.
class Builder {
public:
    HtmlDocument build(std::string_view html) {
        std::size_t at = 0;
        while (at < html.size()) {
            const auto open = html.find('<', at);
            // Text before the "<" goes first, so it still gets the link and weight that were in
            // force before the tag.
            text(html.substr(at, (open == std::string_view::npos ? html.size() : open) - at));
            if (open == std::string_view::npos) break;
            at = open + 1;
            if (html.substr(at).starts_with("!--")) {
                // The search starts behind the opening "!--". A comment that is not closed
                // swallows the rest of the page.
                const auto close = html.find("-->", at + 3);
                at = close == std::string_view::npos ? html.size() : close + 3;
                continue;
            }
            if (at < html.size() && (html[at] == '!' || html[at] == '?')) {
                const auto close = html.find('>', at);
                at = close == std::string_view::npos ? html.size() : close + 1;
                continue;
            }
            // In "1 < 2" the sign is followed by a space, so it is added as text and reading goes
            // on right after it.
            if (at >= html.size() || !(std::isalpha(static_cast<unsigned char>(html[at])) || html[at] == '/')) {
                text("<");
                continue;
            }
            Tag tag = readTag(html, at);
            static const std::set<std::string, std::less<>> unread{"script", "style", "template", "iframe",
                                                                    "object", "svg", "head"};
            // The contents of these elements are not read as page text. A self-closing one has no
            // end tag to look for and goes on to the handler.
            if (!tag.closing && !tag.selfClosing && unread.contains(tag.name)) {
                // Skips to the matching end tag; a title in the head is still read.
                const auto close = lowered(html.substr(at)).find("</" + tag.name);
                // The position was found in a copy that starts at the current place, so that place
                // is added back.
                const auto end = close == std::string::npos ? html.size() : at + close;
                if (tag.name == "head") readTitle(html.substr(at, end - at));
                at = end;
                if (at < html.size()) {
                    const auto gt = html.find('>', at);
                    at = gt == std::string_view::npos ? html.size() : gt + 1;
                }
                continue;
            }
            element(tag);
        }
        // The last text may have no tag after it to end its block.
        endBlock();
        // Anchors after the last text name the page's end.
        if (!anchors_.empty() && !document_.blocks.empty()) {
            // No later block will come to take these anchors. On a page without blocks they are
            // dropped.
            auto& last = document_.blocks.back().anchors;
            last.insert(last.end(), anchors_.begin(), anchors_.end());
        }
        return std::move(document_);
    }

private:
    // Searches a lowered copy but cuts the title from the original, so its capitals remain. If no
    // ">" is found, the next search starts at npos and fails too, so one check afterwards covers
    // both.
    void readTitle(std::string_view head) {
        const std::string lower = lowered(head);
        const auto open = lower.find("<title");
        if (open == std::string::npos) return;
        const auto start = lower.find('>', open);
        const auto close = lower.find("</title", start);
        if (start == std::string::npos || close == std::string::npos) return;
        document_.title = collapsed(decodeEntities(head.substr(start + 1, close - start - 1)));
    }

    // A space is written just before the next visible character, so those at either end vanish: "
    // a \n b " becomes "a b".
    static std::string collapsed(std::string_view text) {
        std::string out;
        bool space = false;
        for (char c : text) {
            if (isSpace(c)) {
                space = true;
                continue;
            }
            if (space && !out.empty()) out += ' ';
            space = false;
            out += c;
        }
        return out;
    }

    // Chooses where text goes: the latest cell of the open table, or the ordinary runs. Text
    // before the first cell of a row lands in the ordinary runs and comes out with the block that
    // ends next.
    std::vector<HtmlRun>& runs() {
        if (inTable_ && !rows_.empty() && !rows_.back().empty()) return rows_.back().back().runs;
        return runs_;
    }

    // Collapses white space across tags as well as within one piece. In "a <b> b</b>" the first
    // piece leaves "a ", so the second drops its leading space and the line reads "a b".
    void text(std::string_view raw) {
        if (raw.empty()) return;
        std::string decoded = decodeEntities(raw);
        // Inside preformatted text this step is skipped, which keeps line breaks and indents.
        if (preformatted_ == 0) {
            const bool leading = isSpace(decoded.front());
            const bool trailing = isSpace(decoded.back());
            std::string words = collapsed(decoded);
            auto& target = runs();
            // An empty target counts as ending in a space, so a block does not begin with one.
            const bool afterSpace = target.empty() || target.back().text.empty() || target.back().text.ends_with(' ');
            // White space between two tags still separates words, so it is reduced to one space,
            // not dropped.
            if (words.empty()) {
                if (!afterSpace) appendRun(target, " ");
                return;
            }
            if (leading && !afterSpace) words.insert(words.begin(), ' ');
            if (trailing) words += ' ';
            decoded = std::move(words);
        }
        appendRun(runs(), decoded);
    }

    // Extends the last run when link and weight are the same, so tags that change neither do not
    // split the text: "a<i>b</i>" makes the single run "ab". Text in a header cell is bold without
    // a bold tag.
    void appendRun(std::vector<HtmlRun>& target, const std::string& text) {
        const bool isBold = bold_ > 0 || (inTable_ && headerCell_);
        if (!target.empty() && target.back().href == href_ && target.back().bold == isBold) {
            target.back().text += text;
        } else {
            target.push_back({.text = text, .href = href_, .bold = isBold});
        }
    }

    // An anchor names the block it stands in, or the one that starts with its element.
    void element(const Tag& tag) {
        // The handler pushes an image at once, so its anchor has to be noted beforehand. For other
        // tags the handler first ends the previous block, which would otherwise take the new
        // anchor.
        const bool startsBlock = tag.name != "img";
        if (!startsBlock) noteAnchor(tag);
        handle(tag);
        if (startsBlock) noteAnchor(tag);
    }

    // An id counts on any opening tag, a name just on "a". Empty values are passed over.
    void noteAnchor(const Tag& tag) {
        if (tag.closing) return;
        const auto note = [&](const char* attribute) {
            const auto found = tag.attributes.find(attribute);
            if (found != tag.attributes.end() && !found->second.empty()) anchors_.push_back(found->second);
        };
        note("id");
        if (tag.name == "a") note("name");
    }

    // Gives the waiting anchors to the block. The list is cleared explicitly because a moved-from
    // vector has no promised contents.
    void push(HtmlBlock block) {
        block.anchors = std::move(anchors_);
        anchors_.clear();
        document_.blocks.push_back(std::move(block));
    }

    // Applies one tag to the state. The order of the checks matters: links and bold work inside
    // tables too, while cells are handled before block names, which a table ignores.
    void handle(const Tag& tag) {
        const std::string& name = tag.name;
        if (name == "title" && !tag.closing) return;  // a title outside the head: its text reads as text
        if (name == "a") {
            // The old link ends at an opening "a" as well, so links do not nest and an "a" without
            // href is plain text.
            href_ = std::nullopt;
            if (!tag.closing) {
                if (const auto found = tag.attributes.find("href"); found != tag.attributes.end()) href_ = found->second;
            }
            return;
        }
        if (name == "b" || name == "strong") {
            // Stops at zero; otherwise a stray end tag would cancel the next opening one.
            bold_ = std::max(0, bold_ + (tag.closing ? -1 : 1));
            return;
        }
        if (name == "table") {
            if (tag.closing) {
                // Only the outermost table builds rows. At depth two the inner row and cell tags
                // are ignored, and their text joins the current outer cell.
                if (tableDepth_ > 0 && --tableDepth_ == 0) endTable();
            } else if (tableDepth_++ == 0) {
                // Text before the table becomes a block of its own, which keeps the page order.
                endBlock();
                inTable_ = true;
            }
            return;
        }
        if (inTable_ && tableDepth_ == 1) {
            if (name == "tr" && !tag.closing) {
                rows_.emplace_back();
                return;
            }
            if ((name == "td" || name == "th") && !tag.closing) {
                // A cell may come without a row tag; it then opens the first row itself.
                if (rows_.empty()) rows_.emplace_back();
                headerCell_ = name == "th";
                rows_.back().push_back({.header = headerCell_});
                return;
            }
            if (name == "td" || name == "th" || name == "tr") {
                if (!rows_.empty() && !rows_.back().empty()) trim(rows_.back().back().runs);
                return;
            }
        }
        if (name == "img") {
            if (inTable_) return;
            // An image splits its paragraph: the text before it is pushed first, and the text
            // after it starts a new block of the same kind.
            endBlock();
            HtmlBlock image{.kind = HtmlBlock::Kind::image};
            if (const auto found = tag.attributes.find("src"); found != tag.attributes.end()) image.source = found->second;
            if (const auto found = tag.attributes.find("alt"); found != tag.attributes.end()) image.alternative = found->second;
            image.width = dimension(tag.attributes, "width");
            image.height = dimension(tag.attributes, "height");
            // An image with neither a source nor a description makes no block.
            if (!image.source.empty() || !image.alternative.empty()) push(std::move(image));
            return;
        }
        if (name == "br") {
            // A line break becomes a new line in preformatted text and a space in a table.
            // Elsewhere it ends the block, and the text after it keeps the kind and level.
            if (preformatted_ > 0 || inTable_) {
                appendRun(runs(), inTable_ ? " " : "\n");
            } else {
                endBlock();
            }
            return;
        }
        static const std::set<std::string, std::less<>> blocks{
            "p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "ul", "ol", "pre", "blockquote", "section",
            "article", "header", "footer", "main", "nav", "form", "hr", "body", "html", "dl", "dt", "dd", "caption"};
        // Inside a table a paragraph or list tag does not break up the cell. Names outside the
        // list, such as "span", change nothing.
        if (!blocks.contains(name) || inTable_) return;
        // Must come before the kind changes, because the text gathered so far is pushed with the
        // old one.
        endBlock();
        if (name == "pre") preformatted_ = std::max(0, preformatted_ + (tag.closing ? -1 : 1));
        if (tag.closing) {
            kind_ = HtmlBlock::Kind::paragraph;
            level_ = 0;
            return;
        }
        // The digit check tells "h3" from "hr", and '3' - '0' gives level 3.
        if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            kind_ = HtmlBlock::Kind::heading;
            level_ = name[1] - '0';
        } else if (name == "li") {
            kind_ = HtmlBlock::Kind::listItem;
        } else if (name == "pre") {
            kind_ = HtmlBlock::Kind::preformatted;
        } else {
            kind_ = HtmlBlock::Kind::paragraph;
        }
    }

    // Removes runs of nothing but spaces from both ends, then the outer spaces of the first and
    // last run. After the loops both of these hold a visible character, so the searches below
    // succeed. Spaces between runs stay.
    static void trim(std::vector<HtmlRun>& runs) {
        while (!runs.empty() && runs.front().text.find_first_not_of(' ') == std::string::npos) runs.erase(runs.begin());
        while (!runs.empty() && runs.back().text.find_first_not_of(' ') == std::string::npos) runs.pop_back();
        if (runs.empty()) return;
        auto& first = runs.front().text;
        first.erase(0, first.find_first_not_of(' '));
        auto& last = runs.back().text;
        last.erase(last.find_last_not_of(' ') + 1);
    }

    // May be called with nothing gathered: no block is pushed, and waiting anchors stay for the
    // next one. Preformatted text keeps its outer spaces.
    void endBlock() {
        if (kind_ != HtmlBlock::Kind::preformatted) trim(runs_);
        if (!runs_.empty()) {
            push({.kind = kind_, .headingLevel = level_, .runs = std::move(runs_)});
        }
        runs_.clear();
    }

    // Drops rows without cells and trims the cells again, since a cell may lack its end tag. A
    // table left without rows makes no block. Clearing the table flag sends later text back to the
    // ordinary runs.
    void endTable() {
        std::erase_if(rows_, [](const auto& row) { return row.empty(); });
        for (auto& row : rows_) {
            for (auto& cell : row) trim(cell.runs);
        }
        if (!rows_.empty()) push({.kind = HtmlBlock::Kind::table, .rows = std::move(rows_)});
        rows_.clear();
        inTable_ = false;
        headerCell_ = false;
    }

    HtmlDocument document_;
    // Text of the block being gathered outside table cells; endBlock empties it.
    std::vector<HtmlRun> runs_;
    HtmlBlock::Kind kind_ = HtmlBlock::Kind::paragraph;
    int level_ = 0;
    // Address of the open link; none means plain text, which differs from a link with an empty
    // address.
    std::optional<std::string> href_;
    int bold_ = 0;
    int preformatted_ = 0;
    int tableDepth_ = 0;
    bool inTable_ = false;
    bool headerCell_ = false;
    // Rows of the open outermost table; the last cell of the last row receives the text.
    std::vector<std::vector<HtmlCell>> rows_;
    // Anchors met since the last pushed block.
    std::vector<std::string> anchors_;
};

}  // namespace

// A new builder for each call, so no state passes from one page to the next.
HtmlDocument HtmlDocument::parse(std::string_view html) { return Builder().build(html); }

// Keeps the text exactly as given, as one preformatted block: tags and entities are not read.
// Empty text gives a document without blocks.
HtmlDocument HtmlDocument::plainText(std::string_view text) {
    HtmlDocument document;
    if (!text.empty()) {
        document.blocks.push_back({.kind = HtmlBlock::Kind::preformatted, .runs = {HtmlRun{.text = std::string(text)}}});
    }
    return document;
}

}  // namespace kits
