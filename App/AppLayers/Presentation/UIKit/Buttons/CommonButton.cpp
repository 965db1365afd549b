/*
 * Dresses the loading button in one of four looks and ties its enabled state to its opacity.
 * Creation places the spinner and then applies the style, which sets the shared font, insets and
 * corners first and the style's own colours and border after.
 */
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"

#include "App/Shell/Config/UIConfig.h"

using uikit::UIColor;

std::shared_ptr<CommonButton> CommonButton::create(Style style) {
    auto button = std::shared_ptr<CommonButton>(new CommonButton());
    button->setupIndicator();
    button->apply(style);
    return button;
}

void CommonButton::apply(Style style) {
    const auto& look = UIConfig::shared();
    const auto label = titleLabel();
    label->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16));
    label->setAdjustsFontSizeToFitWidth(true);
    // A long title shrinks from 16 points to no less than 8 before it is cut off. The side insets
    // count too: a button 200 wide leaves it 160.
    label->setMinimumScaleFactor(0.5);
    label->setNumberOfLines(1);
    setContentEdgeInsets({0, 20, 0, 20});
    layer().setCornerRadius(6);

    struct Look {
        UIColor title;
        UIColor background;
        uikit::CGFloat borderWidth = 0;
        std::optional<UIColor> border;
    };
    const auto& colors = look.colors;
    // Returning a whole Look makes each style state its border width, so a style without a border
    // sets 0 and no border colour is needed.
    const Look chosen = [&]() -> Look {
        switch (style) {
            case Style::solidRed: return {colors.grayscale.white, colors.red.main, 0, std::nullopt};
            case Style::borderRed: return {colors.red.main, UIColor::white(), 1, colors.red.main.withAlphaComponent(0.3)};
            case Style::solidBlue: return {colors.blue.blue_004391, colors.blue.blue_F1F7FD, 0, std::nullopt};
            case Style::plainGray: return {colors.grayscale.gray_828282, colors.grayscale.white, 0, std::nullopt};
        }
        // Reached only by a value outside the enum, which gets the solid red look.
        return {colors.grayscale.white, colors.red.main, 0, std::nullopt};
    }();
    setTitleColor(chosen.title, State::normal);
    setBackgroundColor(chosen.background);
    layer().setBorderWidth(chosen.borderWidth);
    if (chosen.border) layer().setBorderColor(chosen.border);
}

// The alpha goes through the resting value so that a press fade returns to the dimmed level of a
// disabled button rather than to full opacity.
rx::Binder<bool> CommonButton::enabledAlphaBinder() {
    return rx::Binder<bool>(weakAs<CommonButton>(), [](CommonButton& button, bool enabled) {
        button.setRestingAlpha(enabled ? 1 : disabledAlpha);
        button.setEnabled(enabled);
    });
}
