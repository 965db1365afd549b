/*
 * Formats an index path as text, section first: section 2, row 5 gives "[2, 5]".
 */
#include "platform/uikit/lists/IndexPath.h"

namespace uikit {

std::string toString(const IndexPath& indexPath) {
    std::string text = "[";
    text += std::to_string(indexPath.section);
    text += ", ";
    text += std::to_string(indexPath.row);
    text += ']';
    return text;
}

}  // namespace uikit
