/*
 * Draws a rating as a row of star shapes and turns a finger's x back into a rating. A rating set
 * by code only asks for a repaint, while a touch sets it and then reports it. Drawing, measuring
 * and touch handling all rely on the same distance from star to star, size plus margin, so they
 * must change together.
 */
#include "platform/kits/controls/StarRatingView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/views/UIBezierPath.h"
#include "platform/uikit/input/UITouch.h"

namespace kits {
namespace {

using uikit::CGFloat;
using uikit::CGPoint;
using uikit::CGRect;
using uikit::UIBezierPath;

// A five-pointed star, point up, in `box`.
UIBezierPath star(CGRect box) {
    const CGPoint centre{box.midX(), box.midY()};
    const CGFloat outer = std::min(box.width(), box.height()) / 2;
    const CGFloat inner = outer * 0.4;
    UIBezierPath path;
    // Ten corners, 36 degrees apart, alternate between tips and notches; a box of 20 gives radii
    // 10 and 4. The angle starts at minus 90 degrees, which is up because y grows downwards.
    for (int corner = 0; corner < 10; ++corner) {
        const CGFloat radius = corner % 2 == 0 ? outer : inner;
        const CGFloat angle = -std::numbers::pi / 2 + corner * std::numbers::pi / 5;
        const CGPoint point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        if (corner == 0)
            path.moveTo(point);
        else
            path.addLineTo(point);
    }
    path.close();
    return path;
}

}  // namespace

StarRatingView::StarRatingView() {
    setBackgroundColor(uikit::UIColor::clear());
}

void StarRatingView::setRating(double rating) {
    if (rating == rating_) return;
    rating_ = rating;
    setNeedsDisplay();
}

void StarRatingView::setSettings(Settings settings) {
    // touch() clamps between 1 and this count, which needs at least one star.
    settings.totalStars = std::max(settings.totalStars, 1);
    settings_ = std::move(settings);
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

uikit::CGSize StarRatingView::intrinsicContentSize() const {
    const Settings& s = settings_;
    // Gaps lie only between stars: five of 20 with margin 5 take 100 + 20 = 120.
    return {s.totalStars * s.starSize + (s.totalStars - 1) * s.starMargin, s.starSize};
}

void StarRatingView::draw(uikit::CGContext& context, CGRect /*rect*/) const {
    const Settings& s = settings_;
    // The rating is not limited to the row: one above the star count fills all of them, a negative
    // one none.
    const long filled = std::lround(rating_);
    for (int i = 0; i < s.totalStars; ++i) {
        UIBezierPath path = star({i * (s.starSize + s.starMargin), 0, s.starSize, s.starSize});
        const bool isFilled = i < filled;
        context.fillPath(path, isFilled ? s.filledColor : s.emptyColor);
        path.lineWidth = isFilled ? s.filledBorderWidth : s.emptyBorderWidth;
        if (path.lineWidth > 0) context.strokePath(path, isFilled ? s.filledBorderColor : s.emptyBorderColor);
    }
}

void StarRatingView::touchesBegan(const uikit::UITouches& touches) {
    touch(touches);
}

void StarRatingView::touchesMoved(const uikit::UITouches& touches) {
    touch(touches);
}

void StarRatingView::touch(const uikit::UITouches& touches) {
    const CGFloat x = touches.front()->location(this).x;
    // With a distance of 25, x = 47 gives floor(1.88) + 1 = 2. A finger left of the row still
    // gives 1, one beyond it the last star.
    const double touched =
        std::clamp(std::floor(x / (settings_.starSize + settings_.starMargin)) + 1, 1.0, double(settings_.totalStars));
    // A finger moving within one star reports once.
    if (touched == rating_) return;
    setRating(touched);
    if (didTouch) didTouch(rating_);
}

}  // namespace kits
