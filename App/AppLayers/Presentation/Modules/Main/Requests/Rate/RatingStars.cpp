/*
 * Gives a star control the app's look of five yellow or grey stars, and sets the rating it shows.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RatingStars.h"

#include "App/Shell/Config/UIConfig.h"

void applyRatingStarsLook(kits::StarRatingView& stars) {
    const auto& colors = UIConfig::shared().colors;
    stars.setSettings({.totalStars = 5,
                       .starSize = 24,
                       .starMargin = 16,
                       .filledColor = colors.red.yellow_F2C94C,
                       .filledBorderColor = colors.red.yellow_F2C94C,
                       .emptyColor = colors.grayscale.gray_E6E6E6,
                       .emptyBorderColor = colors.grayscale.gray_E6E6E6});
    // Starts with no star filled, whatever the control showed before.
    showRating(stars, 0);
}

void showRating(kits::StarRatingView& stars, double rating) {
    stars.setRating(rating);
    // Asks for a redraw so that the new rating appears.
    stars.setNeedsDisplay();
}
