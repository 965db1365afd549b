#pragma once

#include <functional>

#include "platform/uikit/views/UIView.h"

namespace kits {

// A row of stars showing a rating in whole stars: the first `rating` stars are filled, the rest empty, each
// outlined in its own border colour. A touch sets the rating to the star under the finger (a gap belongs to the
// star before it, at least one star) and reports it; a view that takes no touches only shows the rating.
class StarRatingView : public uikit::UIView {
public:
    struct Settings {
        int totalStars = 5;
        uikit::CGFloat starSize = 20;
        // The gap between two stars.
        uikit::CGFloat starMargin = 5;
        uikit::UIColor filledColor = uikit::UIColor(1, 0.58, 0);
        uikit::UIColor filledBorderColor = uikit::UIColor(1, 0.58, 0);
        uikit::UIColor emptyColor = uikit::UIColor::clear();
        uikit::UIColor emptyBorderColor = uikit::UIColor(1, 0.58, 0);
        uikit::CGFloat filledBorderWidth = 1;
        uikit::CGFloat emptyBorderWidth = 1;
    };

    static std::shared_ptr<StarRatingView> create() { return std::shared_ptr<StarRatingView>(new StarRatingView()); }

    // Shown in whole stars, rounded: 2.6 fills three.
    double rating() const { return rating_; }
    void setRating(double rating);
    const Settings& settings() const { return settings_; }
    void setSettings(Settings settings);

    // Called with the new rating whenever a touch changes it (not when code sets it).
    std::function<void(double)> didTouch;

    // The stars in a row, as wide and as high as they are.
    uikit::CGSize intrinsicContentSize() const override;
    void draw(uikit::CGContext& context, uikit::CGRect rect) const override;

    void touchesBegan(const uikit::UITouches& touches) override;
    void touchesMoved(const uikit::UITouches& touches) override;
    // A finger on the stars stays theirs.
    void touchesEnded(const uikit::UITouches& /*touches*/) override {}
    void touchesCancelled(const uikit::UITouches& /*touches*/) override {}

protected:
    StarRatingView();

private:
    void touch(const uikit::UITouches& touches);

    double rating_ = 0;
    Settings settings_;
};

}  // namespace kits
