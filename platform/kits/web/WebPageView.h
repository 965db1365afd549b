#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/URL.h"
#include "platform/kits/web/HtmlDocument.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/lists/UIScrollView.h"

namespace kits {

// A page laid out as views: text runs as labels flowing in lines (links in the link colour, taken by a tap),
// headings in larger bold type, list items with bullets, pictures from the server at the size the page gives
// (or their own) within the width, their alt text where they cannot be had, and tables in equal columns with
// lines around their cells. It scrolls when it is taller than its bounds.
class WebPageView : public uikit::UIScrollView {
public:
    static std::shared_ptr<WebPageView> create() { return std::shared_ptr<WebPageView>(new WebPageView()); }

    // Replaces what is shown; addresses of links and pictures are read against `base`.
    void show(const HtmlDocument& document, const URL& base);
    void clear();
    // Receives the address of each link the user taps, as written on the page.
    void setLinkHandler(std::function<void(const std::string&)> handler) { linkHandler_ = std::move(handler); }
    // Brings the block an anchor of the page names to the top, as far as the page scrolls; "" is the page's top.
    // False when the page names no such anchor.
    bool scrollToAnchor(const std::string& name);

    // The labels of the page in reading order (the alt text of pictures that show it), for tests that read or tap
    // what a person sees.
    std::vector<std::shared_ptr<uikit::UILabel>> labels() const;
    std::shared_ptr<uikit::UILabel> link(const std::string& text) const;
    std::vector<std::shared_ptr<uikit::UIImageView>> images() const;

    void layoutSubviews() override;

    static constexpr uikit::CGFloat margin = 16;

protected:
    WebPageView();

private:
    struct Block {
        HtmlBlock::Kind kind;
        std::vector<std::shared_ptr<uikit::UILabel>> labels{};  // text runs, or the cells of a table row by row
        std::vector<std::size_t> rowLengths{};                  // tables: cells per row
        std::vector<std::shared_ptr<uikit::UIView>> cellFrames{};
        std::shared_ptr<uikit::UIImageView> image{};
        std::shared_ptr<uikit::UILabel> alternative{};  // a picture's alt text, shown once it cannot be had
        uikit::CGSize declaredSize{};
        std::vector<std::string> anchors{};
        uikit::CGFloat top = 0;
    };

    std::shared_ptr<uikit::UILabel> makeLabel(const HtmlRun& run, const uikit::UIFont& font);
    uikit::CGFloat layOutRuns(const Block& block, uikit::CGFloat top, uikit::CGFloat width);
    uikit::CGFloat layOutTable(const Block& block, uikit::CGFloat top, uikit::CGFloat width);
    uikit::CGFloat layOutImage(const Block& block, uikit::CGFloat top, uikit::CGFloat width);
    void showAlternative(const std::shared_ptr<uikit::UIImageView>& image);

    std::vector<Block> blocks_;
    std::function<void(const std::string&)> linkHandler_;
};

}  // namespace kits
