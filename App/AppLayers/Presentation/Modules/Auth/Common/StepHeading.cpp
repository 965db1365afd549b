/*
 * Applies one shared look to a title and its explanation, taking fonts and colours from the app's
 * common configuration and the alignment from the caller.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Common/StepHeading.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/text/UILabel.h"

void styleStepHeading(uikit::UILabel& title, uikit::UILabel& info, uikit::NSTextAlignment alignment) {
    const auto& look = UIConfig::shared();
    title.setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    title.setTextColor(look.colors.grayscale.black_231F20);
    info.setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    info.setTextColor(look.colors.grayscale.black_444444);
    for (uikit::UILabel* label : {&title, &info}) {
        // Zero lifts the line limit, so long translations wrap instead of being cut off.
        label->setNumberOfLines(0);
        label->setTextAlignment(alignment);
    }
}
