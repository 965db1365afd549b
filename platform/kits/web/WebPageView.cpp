/*
 * Turns a parsed document into labels, picture views and table frames, and lays them out as one
 * scrolling column. show builds the views and records them in blocks_, in page order;
 * layoutSubviews later walks blocks_ from top to bottom, places each block by its kind and notes
 * where it starts. scrollToAnchor depends on those noted positions, so it brings the layout up to
 * date first. Pictures arrive after the page is built, and each answer asks for another layout
 * because it can change the height of everything below.
 */
#include "platform/kits/web/WebPageView.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/kits/images/WebImage.h"
#include "platform/uikit/input/UIGestureRecognizer.h"

namespace kits {
namespace {

using uikit::CGFloat;
using uikit::CGRect;
using uikit::CGSize;

const uikit::UIColor linkColour{0.0, 0.40, 0.80};
const uikit::UIColor ruleColour{0.80, 0.80, 0.80};
const uikit::UIColor alternativeColour{0.45, 0.45, 0.45};
constexpr CGFloat blockSpacing = 12;
constexpr CGFloat cellPadding = 4;

uikit::UIFont fontOf(const HtmlBlock& block) {
    using Weight = uikit::UIFont::Weight;
    switch (block.kind) {
        case HtmlBlock::Kind::heading: {
            // Levels outside 1 to 6 are pulled into range before indexing: level 2 gives 22
            // points, level 0 gives 26 and level 9 gives 15.
            static constexpr CGFloat sizes[] = {26, 22, 19, 17, 16, 15};
            return uikit::UIFont::systemFont(sizes[std::clamp(block.headingLevel, 1, 6) - 1], Weight::bold);
        }
        case HtmlBlock::Kind::preformatted:
            return uikit::UIFont::systemFont(14);
        default:
            return uikit::UIFont::systemFont(16);
    }
}

// A label's size within `width` (none: its natural width); nothing measurable without a text measurer.
CGSize measured(const uikit::UILabel& label, CGFloat width) {
    const CGSize size = label.sizeThatFits({width, 0});
    return {std::max<CGFloat>(size.width, 0), std::max<CGFloat>(size.height, 0)};
}

}  // namespace

WebPageView::WebPageView() {
    setBackgroundColor(uikit::UIColor::white());
    setAlwaysBounceVertical(true);
}

// Makes the label for one run and adds it to the page. Only a run with an address gets user
// interaction, and link() relies on that to tell links from plain text.
std::shared_ptr<uikit::UILabel> WebPageView::makeLabel(const HtmlRun& run, const uikit::UIFont& font) {
    auto label = uikit::UILabel::create();
    label->setNumberOfLines(0);
    label->setText(run.text);
    label->setFont(run.bold ? uikit::UIFont::systemFont(font.pointSize(), uikit::UIFont::Weight::bold) : font);
    if (run.href) {
        label->setTextColor(linkColour);
        label->setUserInteractionEnabled(true);
        auto tap = uikit::UITapGestureRecognizer::create();
        std::weak_ptr<WebPageView> weakSelf = std::static_pointer_cast<WebPageView>(shared_from_this());
        // The page owns the label and, through it, this target, so the page is held weakly. The
        // handler is looked up at the tap, so one set after the page was built is used too.
        tap->addTarget([weakSelf, href = *run.href](uikit::UIGestureRecognizer& recognizer) {
            const auto self = weakSelf.lock();
            if (!self || recognizer.state() != uikit::UIGestureRecognizer::recognized) return;
            if (self->linkHandler_) self->linkHandler_(href);
        });
        label->addGestureRecognizer(tap);
    }
    addSubview(label);
    return label;
}

void WebPageView::show(const HtmlDocument& document, const URL& base) {
    clear();
    std::vector<std::pair<std::shared_ptr<uikit::UIImageView>, std::string>> loads;
    for (const auto& source : document.blocks) {
        Block block{.kind = source.kind};
        const auto font = fontOf(source);
        if (source.kind == HtmlBlock::Kind::image) {
            block.image = uikit::UIImageView::create();
            block.image->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
            // Zero stands for a side the page leaves out; layOutImage works it out from the
            // picture.
            block.declaredSize = {CGFloat(source.width.value_or(0)), CGFloat(source.height.value_or(0))};
            addSubview(block.image);
            if (!source.alternative.empty()) {
                block.alternative = makeLabel({.text = source.alternative}, uikit::UIFont::systemFont(14));
                block.alternative->setTextColor(alternativeColour);
                block.alternative->setHidden(true);
            }
            // A picture with no address, or one that cannot be resolved, starts no load, so its
            // alt text shows from the start.
            if (const auto address = source.source.empty() ? std::nullopt : base.resolving(source.source)) {
                loads.emplace_back(block.image, address->absoluteString());
            } else if (block.alternative) {
                block.alternative->setHidden(false);
            }
        } else if (source.kind == HtmlBlock::Kind::table) {
            for (const auto& row : source.rows) {
                // Frames and labels of a table lie in flat lists, one of each per cell in the same
                // order, and the row lengths are what splits them again. With rows of 2 and 3
                // cells, the second row starts at index 2.
                block.rowLengths.push_back(row.size());
                for (const auto& cell : row) {
                    auto frame = uikit::UIView::create();
                    frame->layer().setBorderWidth(1);
                    frame->layer().setBorderColor(ruleColour);
                    frame->setUserInteractionEnabled(false);
                    // Added before the cell's label, so that the text lies above its frame.
                    addSubview(frame);
                    block.cellFrames.push_back(frame);
                    // A cell's runs read as one text; a cell holding a link becomes that link.
                    HtmlRun joined{.bold = cell.header};
                    for (const auto& run : cell.runs) {
                        joined.text += run.text;
                        // The first link wins and covers the whole cell: "See " followed by a
                        // linked "terms" becomes one link reading "See terms".
                        if (run.href && !joined.href) joined.href = run.href;
                    }
                    block.labels.push_back(makeLabel(joined, font));
                }
            }
        } else {
            std::vector<HtmlRun> runs = source.runs;
            // The bullet is a run of its own, so in an item that is a link it stays plain and does
            // not react to taps.
            if (source.kind == HtmlBlock::Kind::listItem) runs.insert(runs.begin(), HtmlRun{.text = "•  "});
            for (const auto& run : runs) block.labels.push_back(makeLabel(run, font));
        }
        block.anchors = source.anchors;
        blocks_.push_back(std::move(block));
    }
    // Started once every block is in place: a picture may answer at once, from the cache or refused.
    std::weak_ptr<WebPageView> weakSelf = std::static_pointer_cast<WebPageView>(shared_from_this());
    for (const auto& [image, address] : loads) {
        // Another page may have been shown by the time this answers, so the picture is held
        // weakly. If it is still alive but no longer in blocks_, showAlternative finds no match
        // and changes nothing.
        WebImage::setImage(image, address, std::nullopt, {}, [weakSelf, weakImage = std::weak_ptr(image)](bool shown) {
            const auto self = weakSelf.lock();
            const auto image = weakImage.lock();
            if (!self || !image) return;
            if (!shown) self->showAlternative(image);
            self->setNeedsLayout();
        });
    }
    setContentOffset({0, 0});
    setNeedsLayout();
}

// Swaps the picture for its alt text. A picture without alt text is left as it is.
void WebPageView::showAlternative(const std::shared_ptr<uikit::UIImageView>& image) {
    for (const auto& block : blocks_) {
        if (block.image != image || !block.alternative) continue;
        block.alternative->setHidden(false);
        block.image->setHidden(true);
    }
}

bool WebPageView::scrollToAnchor(const std::string& name) {
    // Block positions are set only by layoutSubviews; right after show they would still be unset.
    layoutIfNeeded();
    std::optional<CGFloat> top;
    // An empty name, as in a link to "#", means the top of the page.
    if (name.empty()) top = 0;
    for (const auto& block : blocks_) {
        // The first block with the name wins. Taking off the margin leaves the block a little
        // below the upper edge instead of against it.
        if (!top && std::ranges::find(block.anchors, name) != block.anchors.end()) top = block.top - margin;
    }
    if (!top) return false;
    const auto lowest = minimumContentOffset().y;
    // A page shorter than the view can have a maximum below its minimum, and std::clamp needs its
    // bounds in order.
    const auto highest = std::max(lowest, maximumContentOffset().y);
    setContentOffset({contentOffset().x, std::clamp(*top, lowest, highest)});
    return true;
}

void WebPageView::clear() {
    // Walks a copy, because each removal changes the list of subviews.
    for (const auto& view : std::vector(subviews())) view->removeFromSuperview();
    blocks_.clear();
    setContentSize({0, 0});
}

// Sets runs side by side and returns the bottom edge of the last line. In a width of 300, runs of
// 120 and 100 share a line at x 0 and 120; a run of 150 no longer fits in the remaining 80 and
// goes to the next line.
CGFloat WebPageView::layOutRuns(const Block& block, CGFloat top, CGFloat width) {
    CGFloat x = 0;
    CGFloat y = top;
    CGFloat lineHeight = 0;
    for (const auto& label : block.labels) {
        const CGSize natural = measured(*label, 0);
        if (natural.width <= width - x) {
            label->setFrame({{margin + x, y}, natural});
            x += natural.width;
            lineHeight = std::max(lineHeight, natural.height);
            continue;
        }
        // Starts a new line; a run longer than a line wraps within the whole width.
        if (x > 0) {
            y += lineHeight;
            x = 0;
            lineHeight = 0;
        }
        const CGSize wrapped = natural.width <= width ? natural : measured(*label, width);
        label->setFrame({{margin, y}, {std::min(wrapped.width, width), wrapped.height}});
        if (natural.width <= width) {
            x = wrapped.width;
            lineHeight = wrapped.height;
        } else {
            // A wrapped run keeps its lines to itself: x and lineHeight are still zero, so the
            // next run starts below it.
            y += wrapped.height;
        }
    }
    return y + lineHeight;
}

CGFloat WebPageView::layOutTable(const Block& block, CGFloat top, CGFloat width) {
    // All columns are equally wide, and the longest row sets their number: a width of 320 and 4
    // cells give 80 each, with 72 left for text. Shorter rows leave their right side empty. At
    // least one column is assumed, so rows without cells do not divide by zero.
    const std::size_t columns = std::max<std::size_t>(1, *std::ranges::max_element(block.rowLengths));
    const CGFloat columnWidth = width / CGFloat(columns);
    CGFloat y = top;
    std::size_t index = 0;
    for (const std::size_t length : block.rowLengths) {
        CGFloat rowHeight = 0;
        for (std::size_t i = 0; i < length; ++i) {
            // The whole row is measured before anything is placed, since its frames all take the
            // height of the tallest cell. `index` moves on only in the second loop.
            rowHeight = std::max(rowHeight, measured(*block.labels[index + i], columnWidth - 2 * cellPadding).height);
        }
        rowHeight += 2 * cellPadding;
        for (std::size_t i = 0; i < length; ++i, ++index) {
            const CGRect cell{{margin + CGFloat(i) * columnWidth, y}, {columnWidth, rowHeight}};
            block.cellFrames[index]->setFrame(cell);
            const CGSize text = measured(*block.labels[index], columnWidth - 2 * cellPadding);
            block.labels[index]->setFrame({{cell.origin.x + cellPadding, y + cellPadding},
                                           {std::min(text.width, columnWidth - 2 * cellPadding), text.height}});
        }
        y += rowHeight;
    }
    return y;
}

// A picture takes the size the page gives it; a side it leaves out follows the picture's own proportions, and
// one wider than the column shrinks to it. A picture that cannot be had gives its place to its alt text.
CGFloat WebPageView::layOutImage(const Block& block, CGFloat top, CGFloat width) {
    // Whether the alt text is hidden decides which of the two is laid out; the picture then
    // shrinks to nothing.
    if (block.alternative && !block.alternative->isHidden()) {
        const CGSize text = measured(*block.alternative, width);
        block.alternative->setFrame({{margin, top}, {std::min(text.width, width), text.height}});
        block.image->setFrame({{margin, top}, {0, 0}});
        return top + text.height;
    }
    const CGSize declared = block.declaredSize;
    // Until the picture has loaded its size is zero, so one without declared sides takes no height
    // and the blocks below move down once it arrives.
    const CGSize natural = block.image->image() ? block.image->image()->size() : CGSize{};
    CGSize size = natural;
    if (declared.width > 0 && declared.height > 0) {
        size = declared;
    } else if (declared.width > 0) {
        // With a declared width of 200, a picture of 400 by 300 becomes 200 by 150. Before it has
        // loaded the height is zero, which also avoids dividing by zero.
        size = {declared.width, natural.width > 0 ? natural.height * declared.width / natural.width : 0};
    } else if (declared.height > 0) {
        size = {natural.height > 0 ? natural.width * declared.height / natural.height : 0, declared.height};
    }
    // Both sides shrink by the same factor: 600 by 300 in a column of 300 becomes 300 by 150.
    if (size.width > width && size.width > 0) size = {width, size.height * width / size.width};
    block.image->setFrame({{margin, top}, size});
    return top + size.height;
}

void WebPageView::layoutSubviews() {
    // A view narrower than its two margins gives a width of zero, never a negative one.
    const CGFloat width = std::max<CGFloat>(bounds().size.width - 2 * margin, 0);
    CGFloat y = margin;
    for (auto& block : blocks_) {
        block.top = y;
        if (block.kind == HtmlBlock::Kind::image) {
            y = layOutImage(block, y, width) + blockSpacing;
        } else if (block.kind == HtmlBlock::Kind::table) {
            y = layOutTable(block, y, width) + blockSpacing;
        } else {
            // List items follow each other at 4 points, so that a list reads as one group; other
            // blocks keep the full spacing.
            y = layOutRuns(block, y, width) + (block.kind == HtmlBlock::Kind::listItem ? 4 : blockSpacing);
        }
    }
    // The spacing added after the last block is taken off again before the bottom margin.
    setContentSize({bounds().size.width, y + margin - blockSpacing});
}

// Labels in page order, bullets and table cells included; alt text counts only while it stands in
// for its picture.
std::vector<std::shared_ptr<uikit::UILabel>> WebPageView::labels() const {
    std::vector<std::shared_ptr<uikit::UILabel>> all;
    for (const auto& block : blocks_) {
        all.insert(all.end(), block.labels.begin(), block.labels.end());
        if (block.alternative && !block.alternative->isHidden()) all.push_back(block.alternative);
    }
    return all;
}

// Matches a link's whole text exactly, and the first one if several read the same; null when there
// is none.
std::shared_ptr<uikit::UILabel> WebPageView::link(const std::string& text) const {
    for (const auto& label : labels()) {
        if (label->isUserInteractionEnabled() && label->text() == text) return label;
    }
    return nullptr;
}

// Includes pictures still loading and those hidden behind their alt text.
std::vector<std::shared_ptr<uikit::UIImageView>> WebPageView::images() const {
    std::vector<std::shared_ptr<uikit::UIImageView>> all;
    for (const auto& block : blocks_) {
        if (block.image) all.push_back(block.image);
    }
    return all;
}

}  // namespace kits
