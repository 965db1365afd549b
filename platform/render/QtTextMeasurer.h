#pragma once

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include <QFont>

#include "platform/uikit/text/TextMeasurement.h"

namespace render {

class QtTextLayout;

// The faces the system font is drawn with, so that metrics never depend on the machine's font configuration.
struct SystemFontFiles {
    std::filesystem::path regular;
    // Semibold, bold and heavy system fonts.
    std::filesystem::path bold;
};

// Measures text with Qt's text layout, in design metrics (no hinting): one point is one logical pixel. Named
// fonts come from the files they were registered with, each loaded into Qt once. Needs a QGuiApplication;
// main thread only.
class QtTextMeasurer final : public uikit::TextMeasurer {
public:
    explicit QtTextMeasurer(SystemFontFiles systemFonts);

    uikit::CGSize measure(const uikit::NSAttributedString& text, const uikit::TextContainer& container) const override;
    uikit::CGFloat lineHeight(const uikit::UIFont& font) const override;
    std::optional<std::size_t> characterIndex(const uikit::NSAttributedString& text,
                                              const uikit::TextContainer& container,
                                              uikit::CGPoint point) const override;

    // The Qt font that draws `font`. A named font whose file Qt cannot load is drawn in the system font.
    QFont qFont(const uikit::UIFont& font) const;
    // `text` laid out in `container`. Views measure and then draw the same texts over and over: the layouts
    // most recently asked for are kept.
    std::shared_ptr<const QtTextLayout> layout(const uikit::NSAttributedString& text,
                                               const uikit::TextContainer& container) const;

private:
    struct LayoutKey {
        uikit::NSAttributedString text;
        uikit::CGFloat maxWidth;
        int numberOfLines;
        uikit::NSLineBreakMode lineBreakMode;
        bool operator==(const LayoutKey&) const = default;
    };
    struct LayoutKeyHash {
        std::size_t operator()(const LayoutKey& key) const;
    };
    using Recent = std::list<std::pair<LayoutKey, std::shared_ptr<const QtTextLayout>>>;

    const QFont& face(const uikit::UIFont& font) const;

    QFont systemRegular_;
    QFont systemBold_;
    // By PostScript name, at no particular size.
    mutable std::unordered_map<std::string, QFont> faces_;
    // Most recently used first.
    mutable Recent recent_;
    mutable std::unordered_map<LayoutKey, Recent::iterator, LayoutKeyHash> layouts_;
    // Qt sizes fonts in typographic points of the screen's resolution; this turns our points into them.
    double qtPointsPerPoint_;
};

}  // namespace render
