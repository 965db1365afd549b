#include "platform/render/QtTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>

#include "platform/core/Fatal.h"

namespace render {
namespace {

using uikit::CGFloat;
using uikit::CGSize;
using uikit::NSAttributedString;
using uikit::NSLineBreakMode;
using uikit::CGPoint;
using uikit::NSParagraphStyle;
using uikit::NSTextAlignment;
using uikit::TextContainer;
using uikit::UIFont;

// Qt wants a width for every line, also when wrapping is off and the width does not matter.
constexpr qreal anyWidth = 1e6;

// The face in `file`, matched by its family and its own style; none when Qt cannot load the file.
std::optional<QFont> loadFace(const std::filesystem::path& file) {
    const QString path = QString::fromStdString(file.string());
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return std::nullopt;
    const QRawFont raw(path, 12);
    QFont font(families.first());
    font.setStyleName(raw.styleName());
    font.setWeight(QFont::Weight(raw.weight()));
    font.setStyle(raw.style());
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont loadSystemFace(const std::filesystem::path& file) {
    if (auto face = loadFace(file)) return *face;
    QFont fallback;
    fallback.setHintingPreference(QFont::PreferNoHinting);
    return fallback;
}

double qtPointsPerPoint() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) platform::fatal("Text is measured only once a QGuiApplication with a screen exists");
    return 72.0 / screen->logicalDotsPerInchY();
}

Qt::Alignment qtAlignment(NSTextAlignment alignment) {
    switch (alignment) {
        case NSTextAlignment::center: return Qt::AlignHCenter;
        case NSTextAlignment::right: return Qt::AlignRight;
        case NSTextAlignment::justified: return Qt::AlignJustify;
        case NSTextAlignment::left:
        case NSTextAlignment::natural: return Qt::AlignLeft;
    }
    return Qt::AlignLeft;
}

QTextOption::WrapMode wrapMode(const TextContainer& container) {
    if (!std::isfinite(container.maxWidth) || container.numberOfLines == 1) return QTextOption::NoWrap;
    if (container.lineBreakMode == NSLineBreakMode::byCharWrapping) return QTextOption::WrapAnywhere;
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

}  // namespace

QtTextMeasurer::QtTextMeasurer(SystemFontFiles systemFonts)
    : systemRegular_(loadSystemFace(systemFonts.regular)),
      systemBold_(loadSystemFace(systemFonts.bold)),
      qtPointsPerPoint_(qtPointsPerPoint()) {}

CGSize QtTextMeasurer::measure(const NSAttributedString& text, const TextContainer& container) const {
    if (text.length() == 0) return {0, 0};
    QTextLayout layout;
    const ShownText shown = layOut(layout, text, container);
    return {std::ceil(shown.width), std::ceil(shown.height)};
}

std::optional<std::size_t> QtTextMeasurer::characterIndex(const NSAttributedString& text, const TextContainer& container,
                                                          CGPoint point) const {
    if (text.length() == 0) return std::nullopt;
    QTextLayout layout;
    const ShownText shown = layOut(layout, text, container);
    for (const ShownLine& shownLine : shown.lines) {
        if (point.y < shownLine.top || point.y >= shownLine.bottom) continue;
        const QRectF inked = shownLine.line.naturalTextRect();
        if (point.x < inked.left() || point.x >= inked.right()) return std::nullopt;
        // The cursor position before the character whose glyphs cover x, in UTF-16 units as Qt counts them.
        return std::size_t(shownLine.line.xToCursor(point.x, QTextLine::CursorOnCharacter));
    }
    return std::nullopt;
}

QtTextMeasurer::ShownText QtTextMeasurer::layOut(QTextLayout& layout, const NSAttributedString& text,
                                                 const TextContainer& container) const {
    const UIFont defaultFont = UIFont::systemFont(12);
    QString string = QString::fromStdString(text.string());
    // A text layout is one paragraph; line separators break it into the text's lines.
    string.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QList<QTextLayout::FormatRange> formats;
    for (const auto& run : text.runs()) {
        QTextCharFormat format;
        format.setFont(qFont(run.attributes.font.value_or(defaultFont)));
        formats.append({int(run.range.location), int(run.range.length), format});
    }
    const auto first = text.attributes(0);
    const NSParagraphStyle paragraph = first.paragraphStyle.value_or(NSParagraphStyle{});
    const bool bounded = std::isfinite(container.maxWidth);

    layout.setText(string);
    layout.setFont(qFont(first.font.value_or(defaultFont)));
    layout.setFormats(formats);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrapMode(container));
    // Unbounded lines are laid out in a huge width: aligning in it would move them far away.
    if (bounded) option.setAlignment(qtAlignment(paragraph.alignment));
    layout.setTextOption(option);

    ShownText shown;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(bounded ? container.maxWidth : anyWidth);
        line.setLeadingIncluded(true);
        if (!shown.lines.empty()) y += paragraph.lineSpacing;
        line.setPosition({0, y});
        const qreal top = y;
        y += paragraph.lineHeightMultiple > 0 ? line.height() * paragraph.lineHeightMultiple : line.height();
        // The spacing below a line belongs to it, so that a point between two lines finds the upper one.
        shown.lines.push_back({line, top, y + paragraph.lineSpacing});
        shown.width = std::max(shown.width, bounded ? std::min(line.naturalTextWidth(), container.maxWidth)
                                                    : line.naturalTextWidth());
        const bool textFollows = line.textStart() + line.textLength() < string.size();
        if (int(shown.lines.size()) == container.numberOfLines && textFollows) {
            // The cut text ends in an ellipsis at the end of the line.
            if (bounded) shown.width = container.maxWidth;
            break;
        }
    }
    layout.endLayout();
    shown.height = y;
    if (!shown.lines.empty()) shown.lines.back().bottom = y;
    return shown;
}

CGFloat QtTextMeasurer::lineHeight(const UIFont& font) const {
    const QFontMetricsF metrics(qFont(font));
    return std::ceil(metrics.height() + std::max(metrics.leading(), 0.0));
}

QFont QtTextMeasurer::qFont(const UIFont& font) const {
    QFont sized = face(font);
    sized.setPointSizeF(font.pointSize() * qtPointsPerPoint_);
    return sized;
}

const QFont& QtTextMeasurer::face(const UIFont& font) const {
    if (font.isSystemFont()) return font.weight() >= UIFont::Weight::semibold ? systemBold_ : systemRegular_;
    auto it = faces_.find(font.fontName());
    if (it == faces_.end()) {
        const auto file = UIFont::fontFile(font.fontName());
        const auto loaded = file ? loadFace(*file) : std::nullopt;
        it = faces_.emplace(font.fontName(), loaded.value_or(systemRegular_)).first;
    }
    return it->second;
}

}  // namespace render
