/*
 * Checks how HtmlDocument::parse turns HTML text into a flat list of blocks and a title. Small
 * pages run through a table of cases that compares whole block lists, so a missing, extra or
 * misplaced block fails as surely as wrong text does. Tables and the title have tests of their
 * own, which look inside cells and outside the block list. The tests share no state and need no
 * server or window.
 */
#include <gtest/gtest.h>

#include "platform/kits/web/HtmlDocument.h"

namespace {

using kits::HtmlBlock;
using kits::HtmlDocument;
using kits::HtmlRun;

// Leaves the block's other fields at their defaults, so an expected paragraph also states that it
// has no anchors, picture or rows.
HtmlBlock paragraph(std::vector<HtmlRun> runs) { return {.kind = HtmlBlock::Kind::paragraph, .runs = std::move(runs)}; }

TEST(HtmlDocument, ReadsTheBlocksOfAPage) {
    struct Case {
        const char* name;
        const char* html;
        std::vector<HtmlBlock> blocks;
    };
    // A field left out here must come back at its default: height="x" is no number, so the
    // expected picture names just width 40. Both &#1046; and &#x416; are Ж, as 0x416 is 1046. An
    // anchor with no block of its own goes to the next block, as "empty" does to "four"; after the
    // last block it joins that one, as "end" does. An img with neither address nor alt text gives
    // no block.
    const Case cases[] = {
        {"paragraphs with collapsed spaces", "<p>  Оплата\n   заказа </p><p>Второй</p>",
         {paragraph({{.text = "Оплата заказа"}}), paragraph({{.text = "Второй"}})}},
        {"heading level", "<h2>Документы</h2>",
         {{.kind = HtmlBlock::Kind::heading, .headingLevel = 2, .runs = {{.text = "Документы"}}}}},
        {"link and bold runs", "<p>Press <a href=\"/pay\">pay</a> or <b>wait</b></p>",
         {paragraph({{.text = "Press "}, {.text = "pay", .href = "/pay"}, {.text = " or "}, {.text = "wait", .bold = true}})}},
        {"entities", "<p>&laquo;A&raquo; &amp; &#1046;&#x416; &bogus;</p>", {paragraph({{.text = "«A» & ЖЖ &bogus;"}})}},
        {"list items", "<ul><li>one</li><li>two</li></ul>",
         {{.kind = HtmlBlock::Kind::listItem, .runs = {{.text = "one"}}}, {.kind = HtmlBlock::Kind::listItem, .runs = {{.text = "two"}}}}},
        {"image between texts", "before<img src=\"/images/a.png\" alt=\"A\" width=\"40\" height=\"x\">after",
         {paragraph({{.text = "before"}}),
          {.kind = HtmlBlock::Kind::image, .source = "/images/a.png", .alternative = "A", .width = 40},
          paragraph({{.text = "after"}})}},
        {"line break ends a paragraph", "one<br>two", {paragraph({{.text = "one"}}), paragraph({{.text = "two"}})}},
        {"preformatted keeps its spaces", "<pre>a  b\n c</pre>",
         {{.kind = HtmlBlock::Kind::preformatted, .runs = {{.text = "a  b\n c"}}}}},
        {"scripts and styles are never read", "<script>document.write('<p>x</p>')</script><style>p{}</style><p>ok</p>",
         {paragraph({{.text = "ok"}})}},
        {"comments and doctype", "<!DOCTYPE html><!-- <p>hidden</p> --><p>shown</p>", {paragraph({{.text = "shown"}})}},
        {"a stray angle bracket is text", "<p>1 < 2</p>", {paragraph({{.text = "1 < 2"}})}},
        {"unclosed tags at the end", "<p>open <b>bold", {paragraph({{.text = "open "}, {.text = "bold", .bold = true}})}},
        {"anchors name the block they start or stand in",
         "<p>one</p><h2 id=\"terms\">Terms</h2><p>two <a name=\"mid\"></a>three</p><div id=\"empty\"></div><p>four</p>"
         "<a name=\"end\"></a>",
         {paragraph({{.text = "one"}}),
          {.kind = HtmlBlock::Kind::heading, .headingLevel = 2, .runs = {{.text = "Terms"}}, .anchors = {"terms"}},
          {.kind = HtmlBlock::Kind::paragraph, .runs = {{.text = "two three"}}, .anchors = {"mid"}},
          {.kind = HtmlBlock::Kind::paragraph, .runs = {{.text = "four"}}, .anchors = {"empty", "end"}}}},
        {"a picture without an address keeps its alt text", "<img alt=\"План\"><img>",
         {{.kind = HtmlBlock::Kind::image, .alternative = "План"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT lets the loop go on after a failure, so one run reports each case that fails.
        EXPECT_EQ(HtmlDocument::parse(c.html).blocks, c.blocks);
    }
}

TEST(HtmlDocument, ReadsTablesRowByRow) {
    const auto document = HtmlDocument::parse(
        "<table><tr><th>Документ</th><th>Дата</th></tr>"
        "<tr><td><a href='act.pdf'>Акт</a></td><td> 01.02.2024 </td></tr>"
        "<tr><td><table><tr><td>inner</td></tr></table></td></tr></table><p>after</p>");
    ASSERT_EQ(document.blocks.size(), 2u);
    const auto& table = document.blocks[0];
    EXPECT_EQ(table.kind, HtmlBlock::Kind::table);
    ASSERT_EQ(table.rows.size(), 3u);
    // A th cell comes out bold without a b tag, beside its header mark.
    EXPECT_EQ(table.rows[0][0], (kits::HtmlCell{.runs = {{.text = "Документ", .bold = true}}, .header = true}));
    EXPECT_EQ(table.rows[1][0].runs, (std::vector<HtmlRun>{{.text = "Акт", .href = "act.pdf"}}));
    EXPECT_EQ(table.rows[1][1].runs, std::vector<HtmlRun>{{.text = "01.02.2024"}});
    // The inner table adds no row and no block: its text becomes the text of the cell around it,
    // which is why three rows are counted above.
    EXPECT_EQ(table.rows[2][0].runs, std::vector<HtmlRun>{{.text = "inner"}});
    EXPECT_EQ(document.blocks[1], paragraph({{.text = "after"}}));
}

TEST(HtmlDocument, TakesTheTitleFromTheHead) {
    const auto document = HtmlDocument::parse("<html><head><title> Оплата &amp; возврат </title><meta charset='utf-8'></head>"
                                              "<body><p>x</p></body></html>");
    // The entity is decoded and the outer spaces are gone. The title's text stays out of the
    // blocks.
    EXPECT_EQ(document.title, "Оплата & возврат");
    EXPECT_EQ(document.blocks, std::vector<HtmlBlock>{paragraph({{.text = "x"}})});
}

}  // namespace
