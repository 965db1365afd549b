/*
 * Builds the digit pattern that limits what a decimal field accepts.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/DecimalInputMask.h"

#include <algorithm>
#include <string>

TextInputMaskType decimalInputMask(int integerCount, int fractionCount) {
    // A negative count cast to size_t would be huge, hence the clamp. Counts 3 and 2 give
    // [999][R][99]; 3 and 0 give [999].
    const std::string integer(std::size_t(std::max(integerCount, 0)), '9');
    if (fractionCount <= 0) return TextInputMaskType::custom("[" + integer + "]", {});
    const std::string fraction(std::size_t(fractionCount), '9');
    return TextInputMaskType::custom("[" + integer + "][R][" + fraction + "]",
                                     {TFNotation::allowed(CharacterSet::characters(".,"), false)});
}
