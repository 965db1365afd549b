/*
 * Holds the shared look in a function-local static, initialised once, thread-safely.
 */
#include "App/Shell/Config/UIConfig.h"

const UIConfig& UIConfig::shared() {
    static const UIConfig config;
    return config;
}
