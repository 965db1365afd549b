/*
 * Checks the shared palette, the font lookup with its fallback, and the registration of font files
 * from real and temporary folders. Font registration lasts for the whole process, so the tests
 * share that state: one guards its check of the fallback, and another uses face names of its own.
 * Log captures show which files were reported and in which order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "App/Common/Extensions/UIColorHex.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/FontsConnector.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Log.h"
#include "platform/core/TemporaryDirectory.h"

namespace {

using uikit::UIColor;

TEST(UIConfigTest, PaletteIsSharedAndOpaque) {
    const auto& colors = UIConfig::shared().colors;
    // Equal addresses show that both calls answer the same object, not two equal palettes.
    EXPECT_EQ(&UIConfig::shared(), &UIConfig::shared());
    EXPECT_EQ(colors.red.main, colors.red.red_E91E42);
    EXPECT_EQ(colors.red.main, colorFromHex("E91E42"));
    // The texts with a leading "#" give the same kind of value as the others.
    EXPECT_EQ(colors.grayscale.gray_C8C8C8, UIColor(200.0 / 255, 200.0 / 255, 200.0 / 255, 1));
    EXPECT_EQ(colors.grayscale.gray_F0F0F0, UIColor(240.0 / 255, 240.0 / 255, 240.0 / 255, 1));
    EXPECT_EQ(colors.grayscale.white, UIColor::white());
    // The bytes are written in hex to match the name: 27, AE and 60 become 39/255, 174/255 and
    // 96/255.
    EXPECT_EQ(colors.green.green_27AE60, UIColor(0x27 / 255.0, 0xAE / 255.0, 0x60 / 255.0, 1));
}

TEST(AppFontsTest, NamedFaceOrSystemFontOfTheSameSize) {
    const AppFonts fonts;
    // The heavy weight is used for both families because their names for it differ.
    const auto extraBold = AppFonts::Family::proximaNova(AppFonts::Weight::heavy);
    EXPECT_EQ(AppFonts::postScriptName(extraBold), "ProximaNova-Extrabld");
    EXPECT_EQ(AppFonts::postScriptName(AppFonts::Family::myriadPro(AppFonts::Weight::heavy)), "MyriadPro-Semibold");

    // Before registration: the system font at the asked size.
    const auto fallback = fonts.font(extraBold, 17);
    // The face may already be registered in this process, in which case the fallback cannot be
    // observed and its checks are skipped.
    if (!uikit::UIFont::isRegistered("ProximaNova-Extrabld")) {
        EXPECT_TRUE(fallback.isSystemFont());
        EXPECT_EQ(fallback.pointSize(), 17);
    }
    // The same request is repeated after registration, so the changed answer comes from the
    // registered file alone.
    FontsConnector().registerFonts({"ttf", "otf"}, AppResources::fontsFolder());
    const auto font = fonts.font(extraBold, 17);
    EXPECT_EQ(font.fontName(), "ProximaNova-Extrabld");
    EXPECT_EQ(font.pointSize(), 17);
}

TEST(FontsConnectorTest, ReportsBadAndRepeatedFilesAndGoesOn) {
    platform::TemporaryDirectory folder;
    const auto write = [&](const char* name, std::string_view bytes) {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    };
    // The explicit length of 8 keeps the zero bytes of the tag; a plain literal would be cut to
    // nothing.
    write("Vedra-Test-Good.ttf", std::string_view("\0\1\0\0rest", 8));
    write("Vedra-Test-Bad.ttf", "not a font");
    write("Vedra-Test-Open.otf", "OTTOrest");
    // The extension is not among those asked for, so this file is passed over without a report.
    write("Vedra-Test-Ignored.woff", "wOFFrest");

    platform::ScopedLogCapture log;
    FontsConnector().registerFonts({"ttf", "otf"}, folder.path());
    EXPECT_TRUE(uikit::UIFont::isRegistered("Vedra-Test-Good"));
    EXPECT_TRUE(uikit::UIFont::isRegistered("Vedra-Test-Open"));
    EXPECT_FALSE(uikit::UIFont::isRegistered("Vedra-Test-Bad"));
    EXPECT_FALSE(uikit::UIFont::isRegistered("Vedra-Test-Ignored"));
    // One failure gives two lines. The bad file sorts before the good one, so the registration of
    // the good file also shows that the walk continued.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Some Font error occured",
                                                     "The file \"Vedra-Test-Bad.ttf\" is not a font file."}));

    platform::ScopedLogCapture again;
    // Asking for "otf" alone leaves a single candidate, which the first call has already
    // registered.
    FontsConnector().registerFonts({"otf"}, folder.path());
    EXPECT_EQ(again.lines(), (std::vector<std::string>{"Some Font error occured",
                                                       "The font \"Vedra-Test-Open\" is already registered."}));

    platform::TemporaryDirectory empty;
    platform::ScopedLogCapture none;
    FontsConnector().registerFonts({"ttf", "otf"}, empty.path());
    // A folder that does not exist is as silent as an empty one.
    FontsConnector().registerFonts({"ttf"}, empty.path() / "missing");
    EXPECT_TRUE(none.lines().empty());
}

}  // namespace
