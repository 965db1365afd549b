#pragma once

#include "platform/kits/controls/StarRatingView.h"

// The stars of a request's rating, as the card shows it and the rating screen chooses it: five 24-point stars
// 16 points apart, filled yellow, empty light grey.
void applyRatingStarsLook(kits::StarRatingView& stars);
// Shows whole stars and redraws.
void showRating(kits::StarRatingView& stars, double rating);
