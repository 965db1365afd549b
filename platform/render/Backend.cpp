#include "platform/render/Backend.h"

#include <QGuiApplication>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/render/QtTextMeasurer.h"

// LeakSanitizer cannot follow fontconfig's font sets, which link their parts by offsets instead of pointers, so
// every application font Qt adds would be reported as leaked. On a desktop platform, Qt's session-bus
// connection keeps a buffer that libdbus frees only at its own shutdown, which Qt leaves to the system.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
// The compiler's sanitizer runtime takes a dynamic TLS block (Qt's plugins are loaded with dlopen) that happens to
// start 16 bytes into a page for one with an old glibc header, reads a garbage range from before it, and the leak
// checker's tracer then crashes scanning that range at exit. Without the interception such blocks are still
// scanned, as heap blocks that glibc's thread vector points to.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace render {
namespace {

// PT Sans stands in for the system font: a fixed face, so sizes do not follow the machine's font settings.
const SystemFontFiles systemFontFiles{
    .regular = "/usr/share/fonts/truetype/paratype/PTS55F.ttf",
    .bold = "/usr/share/fonts/truetype/paratype/PTS75F.ttf",
};

void makeApplicationUnlessThereIsOne() {
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            platform::fatal("The graphics backend needs a QGuiApplication, and the process has a non-graphical one");
        return;
    }
    // Qt keeps argc and argv for the application's life, which is the process's: it is never destroyed, since
    // Qt's own globals may already be gone when static destructors run.
    static int argc = 3;
    static char name[] = "vedra", option[] = "-platform", platformName[] = "offscreen";
    static char* argv[] = {name, option, platformName, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

}  // namespace

Backend& Backend::start() {
    if (!platform::isMainThread()) platform::fatal("The graphics backend starts on the main thread only");
    static Backend backend;
    return backend;
}

Backend::Backend() {
    makeApplicationUnlessThereIsOne();
    textMeasurer_ = std::make_shared<QtTextMeasurer>(systemFontFiles);
    // Its cached layouts hold Qt's font engines, whose release needs Qt's per-thread font data: at exit that may
    // be gone before our static destructors run, so, like the application, the measurer lives as long as the process.
    static const auto* const keptForTheProcess = new std::shared_ptr<const QtTextMeasurer>(textMeasurer_);
    (void)keptForTheProcess;
    uikit::installTextMeasurer(textMeasurer_);
}

}  // namespace render
