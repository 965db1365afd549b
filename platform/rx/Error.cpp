/*
 * Gives each failure that the streams produce themselves a fixed English sentence.
 */
#include "platform/rx/Error.h"

namespace rx {

std::string SequenceError::description() const {
    switch (kind) {
    case Kind::noElements:
        return "Sequence doesn't contain any elements.";
    case Kind::moreThanOneElement:
        return "Sequence contains more than one element.";
    }
    // Reached only if `kind` holds a value outside the enumerators.
    return {};
}

}  // namespace rx
