#pragma once

#include <cstdint>

class Mask;
struct CaretString;

// How well a mask fits a text, when several masks compete for it; higher fits better.
enum class AffinityCalculationStrategy {
    // The affinity of the formatting.
    wholeString,
    // The leading characters that the text and its formatted form share.
    prefix,
    // Characters of the text minus the mask's total text length.
    capacity,
    // Characters of the extracted value minus the mask's total value length.
    extractedValueCapacity,
};

// The score of `mask` for `text`, formatted as it will be (gravity included). The smallest 64-bit integer
// marks a mask too short for the text.
std::int64_t calculateAffinity(AffinityCalculationStrategy strategy, const Mask& mask, const CaretString& text);
