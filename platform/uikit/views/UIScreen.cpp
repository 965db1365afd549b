#include "platform/uikit/views/UIScreen.h"

namespace uikit {

UIScreen& UIScreen::main() {
    static UIScreen screen;
    return screen;
}

}  // namespace uikit
