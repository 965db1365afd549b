/*
 * Renders a mapping failure as one line of text: the quoted key, the reason, the value found and
 * any nested cause.
 */
#include "Corvel/Common/MappingFailure.h"

namespace corvel {

// For key "id", reason missing and found "none" the text is `"id": missing (found none)`; an empty
// cause adds nothing.
std::string MappingFailure::description() const {
    std::string text = "\"" + key + "\": ";
    switch (reason) {
        case MappingFailureReason::missing:
            text += "missing";
            break;
        case MappingFailureReason::anotherType:
            text += "another type";
            break;
        case MappingFailureReason::listElementFailed:
            text += "a list element failed";
            break;
        case MappingFailureReason::transformGaveNone:
            text += "the transform gave no value";
            break;
    }
    text += " (found " + found + ")";
    if (!cause.empty()) text += ", because " + cause;
    return text;
}

}  // namespace corvel
