/*
 * Groups the app's colours by hue as plain values, which the constructor fills in full and callers
 * then read as fields.
 */
#pragma once

#include "platform/uikit/views/UIColor.h"

// The app's palette; each colour's name carries its value.
struct AppColors {
    struct Grayscale {
        uikit::UIColor white, black_444444, black_231F20, gray_828282, gray_BCBCBC, gray_B4B4B4, gray_C4C4C4,
            gray_F6F6F6, gray_333333, gray_E6E6E6, gray_DEDEDE, gray_C8C8C8, gray_E6E9EC, gray_F0F0F0;
    };
    // Orange and yellow sit here too, so the group is wider than its name.
    struct Red {
        // Holds the same value as red_E91E42; the two are set separately and must change together.
        uikit::UIColor main;  // the accent colour
        uikit::UIColor red_A60F2E, orange_F2994A, red_E91E42, yellow_F2C94C;
    };
    struct Blue {
        uikit::UIColor blue_004391, blue_E7EEF9, blue_F1F7FD, blue_002E81, blue_2F80ED, blue_ECF2FA;
    };
    struct Green {
        uikit::UIColor green_27AE60;
    };

    AppColors();

    Grayscale grayscale;
    Red red;
    Blue blue;
    Green green;
};
