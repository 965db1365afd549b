#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include <QFont>

#include "platform/uikit/TextMeasurement.h"

namespace render {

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

    // The Qt font that draws `font`. A named font whose file Qt cannot load is drawn in the system font.
    QFont qFont(const uikit::UIFont& font) const;

private:
    const QFont& face(const uikit::UIFont& font) const;

    QFont systemRegular_;
    QFont systemBold_;
    // By PostScript name, at no particular size.
    mutable std::unordered_map<std::string, QFont> faces_;
    // Qt sizes fonts in typographic points of the screen's resolution; this turns our points into them.
    double qtPointsPerPoint_;
};

}  // namespace render
