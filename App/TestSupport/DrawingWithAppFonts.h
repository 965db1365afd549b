#pragma once

#include <filesystem>

#include "App/Resources/R.h"
#include "platform/render/Backend.h"
#include "platform/uikit/text/UIFont.h"

// Screens measured and drawn as on the phone, for screenshots: the Qt backend with the app's own fonts. Once per
// test program (from SetUpTestSuite).
inline void startDrawingWithAppFonts() {
    render::Backend::start();
    for (const auto& file : std::filesystem::directory_iterator(AppResources::fontsFolder()))
        uikit::UIFont::registerFont(file.path().stem().string(), file.path());
}
