#include "platform/uikit/views/UIScreen.h"

namespace uikit {

UIScreen& UIScreen::main() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static UIScreen& screen = *new UIScreen;
    return screen;
}

}  // namespace uikit
