/*
 * Builds the palette in one constructor: each six-digit RRGGBB text goes through colorFromHex and
 * lands in a named field of its group. The initialisers are designated, so within a group they
 * must stand in the order in which the header declares the fields; a new colour needs its field
 * and its line at the same position. No colour is computed from another.
 */
#include "App/Shell/Config/AppColors.h"

#include "App/Common/Extensions/UIColorHex.h"

// Some texts carry a leading "#" and some do not, so colorFromHex has to read both forms alike.
AppColors::AppColors()
    : grayscale{.white = colorFromHex("FFFFFF"),
                .black_444444 = colorFromHex("444444"),
                .black_231F20 = colorFromHex("231F20"),
                .gray_828282 = colorFromHex("828282"),
                .gray_BCBCBC = colorFromHex("BCBCBC"),
                .gray_B4B4B4 = colorFromHex("B4B4B4"),
                .gray_C4C4C4 = colorFromHex("C4C4C4"),
                .gray_F6F6F6 = colorFromHex("F6F6F6"),
                .gray_333333 = colorFromHex("333333"),
                .gray_E6E6E6 = colorFromHex("E6E6E6"),
                .gray_DEDEDE = colorFromHex("DEDEDE"),
                .gray_C8C8C8 = colorFromHex("#C8C8C8"),
                .gray_E6E9EC = colorFromHex("#E6E9EC"),
                .gray_F0F0F0 = colorFromHex("#F0F0F0")},
      red{.main = colorFromHex("E91E42"),
          .red_A60F2E = colorFromHex("A60F2E"),
          .orange_F2994A = colorFromHex("F2994A"),
          .red_E91E42 = colorFromHex("E91E42"),
          .yellow_F2C94C = colorFromHex("F2C94C")},
      blue{.blue_004391 = colorFromHex("004391"),
           .blue_E7EEF9 = colorFromHex("E7EEF9"),
           .blue_F1F7FD = colorFromHex("F1F7FD"),
           .blue_002E81 = colorFromHex("002E81"),
           .blue_2F80ED = colorFromHex("2F80ED"),
           .blue_ECF2FA = colorFromHex("ECF2FA")},
      green{.green_27AE60 = colorFromHex("27AE60")} {}
