/*
 * Scores a mask against a text by one of four measures, so that scores from the same strategy can
 * be compared. Two of them run the mask's formatting and judge its result, one compares lengths
 * alone, and one formats first and then compares lengths.
 */
#include "App/Mask/AffinityCalculationStrategy.h"

#include <limits>

#include "App/Mask/Characters.h"
#include "App/Mask/Mask.h"

namespace {

// A full mask scores 0 and spare room counts against it: 3 characters used of 5 give -2. The casts
// come before the subtraction because unsigned values would wrap below zero.
std::int64_t fill(std::size_t used, std::size_t capacity) {
    if (capacity < used) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(used) - static_cast<std::int64_t>(capacity);
}

}  // namespace

std::int64_t calculateAffinity(AffinityCalculationStrategy strategy, const Mask& mask, const CaretString& text) {
    switch (strategy) {
        case AffinityCalculationStrategy::wholeString:
            return mask.format(text).affinity;
        case AffinityCalculationStrategy::prefix: {
            // For the text "+7 9" formatted as "+7 (9", the shared prefix is "+7 " and the score
            // is 3.
            const std::string formatted = mask.format(text).formattedText.string;
            return static_cast<std::int64_t>(characterCount(sharedPrefix(text.string, formatted)));
        }
        case AffinityCalculationStrategy::capacity:
            return fill(characterCount(text.string), mask.totalTextLength());
        case AffinityCalculationStrategy::extractedValueCapacity:
            return fill(characterCount(mask.format(text).extractedValue), mask.totalValueLength());
    }
    return 0;
}
