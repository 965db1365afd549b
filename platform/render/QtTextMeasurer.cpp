/*
 * Turns the app's fonts into Qt fonts and lays text out with them. Finished layouts sit in a list
 * ordered by last use, with a hash map from key to list node, so measuring a text and then drawing
 * it in the same container shares one layout. A hit test builds its own layout and leaves that
 * cache alone. Const methods fill both the face and the layout caches without a lock, so calls
 * must stay on one thread.
 */
#include "platform/render/QtTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>

#include "platform/core/Fatal.h"
#include "platform/render/QtTextLayout.h"

namespace render {
namespace {

using uikit::CGFloat;
using uikit::CGSize;
using uikit::NSAttributedString;
using uikit::TextContainer;
using uikit::UIFont;

// Characters a face lacks come from these, in this order, whatever else the machine has installed: DejaVu for
// symbols and other scripts, then colour emoji. Both are installed by the bootstrap.
QStringList withFallbacks(const QString& family) { return {family, "DejaVu Sans", "Noto Color Emoji"}; }

// The face in `file`, matched by its family and its own style; none when Qt cannot load the file.
std::optional<QFont> loadFace(const std::filesystem::path& file) {
    const QString path = QString::fromStdString(file.string());
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return std::nullopt;
    // The size of 12 does not reach the result: only the style name, weight and slant are read
    // from this font, and qFont sets the real size later.
    const QRawFont raw(path, 12);
    QFont font(families.first());
    font.setFamilies(withFallbacks(families.first()));
    font.setStyleName(raw.styleName());
    font.setWeight(QFont::Weight(raw.weight()));
    font.setStyle(raw.style());
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont loadSystemFace(const std::filesystem::path& file) {
    if (auto face = loadFace(file)) return *face;
    QFont fallback;
    fallback.setFamilies(withFallbacks(fallback.family()));
    fallback.setHintingPreference(QFont::PreferNoHinting);
    return fallback;
}

double qtPointsPerPoint() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) platform::fatal("Text is measured only once a QGuiApplication with a screen exists");
    // At 96 dots per inch this is 0.75: a 16 point font is asked of Qt as 12 points, which it
    // draws 16 pixels high.
    return 72.0 / screen->logicalDotsPerInchY();
}

}  // namespace

QtTextMeasurer::QtTextMeasurer(SystemFontFiles systemFonts)
    : systemRegular_(loadSystemFace(systemFonts.regular)),
      systemBold_(loadSystemFace(systemFonts.bold)),
      qtPointsPerPoint_(qtPointsPerPoint()) {}

CGSize QtTextMeasurer::measure(const NSAttributedString& text, const TextContainer& container) const {
    // Empty text has no first character to take a paragraph style from, and takes up no cache
    // entry.
    if (text.length() == 0) return {0, 0};
    return layout(text, container)->size();
}

std::size_t QtTextMeasurer::LayoutKeyHash::operator()(const LayoutKey& key) const {
    // Only the characters are hashed, not their attributes. Texts that differ in attributes alone
    // share a hash and are told apart by the key's equality.
    std::size_t hash = std::hash<std::string>()(key.text.string());
    hash = hash * 31 + std::hash<CGFloat>()(key.maxWidth);
    return hash * 31 + std::size_t(key.numberOfLines) * 7 + std::size_t(key.lineBreakMode);
}

std::shared_ptr<const QtTextLayout> QtTextMeasurer::layout(const NSAttributedString& text,
                                                           const TextContainer& container) const {
    // Enough for the texts of a few screens.
    constexpr std::size_t kept = 512;
    LayoutKey key{text, container.maxWidth, container.numberOfLines, container.lineBreakMode};
    if (auto found = layouts_.find(key); found != layouts_.end()) {
        // Splicing relinks the node without moving it, so the iterators held in the map stay
        // valid.
        recent_.splice(recent_.begin(), recent_, found->second);
        return found->second->second;
    }
    // The layout keeps a reference to this measurer, so a holder of the pointer must not use it
    // after the measurer is gone.
    auto laidOut = std::make_shared<const QtTextLayout>(*this, text, container);
    recent_.emplace_front(key, laidOut);
    layouts_.emplace(std::move(key), recent_.begin());
    if (recent_.size() > kept) {
        // The map entry goes first, because its key is read from the node that pop_back destroys.
        // Callers still holding the evicted layout keep it alive.
        layouts_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return laidOut;
}

std::optional<std::size_t> QtTextMeasurer::characterIndex(const NSAttributedString& text, const TextContainer& container,
                                                          uikit::CGPoint point) const {
    return QtTextLayout(*this, text, container).characterIndex(point);
}

CGFloat QtTextMeasurer::lineHeight(const UIFont& font) const {
    const QFontMetricsF metrics(qFont(font));
    // Negative leading counts as zero: a height of 18.4 with leading of -0.6 gives 19, not 18.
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
        // A failed load is stored too, as the regular system face, so the file is not tried again
        // at each call.
        it = faces_.emplace(font.fontName(), loaded.value_or(systemRegular_)).first;
    }
    return it->second;
}

}  // namespace render
