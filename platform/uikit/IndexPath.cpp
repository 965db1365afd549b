/*
 * Formats an index path as section, then row, for example "[0, 3]".
 */
#include "platform/uikit/IndexPath.h"

namespace uikit {

std::string toString(const IndexPath& indexPath) {
    return "[" + std::to_string(indexPath.section) + ", " + std::to_string(indexPath.row) + "]";
}

}  // namespace uikit
