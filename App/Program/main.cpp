#include <iostream>
#include <span>
#include <variant>

#include "App/Program/AppDevice.h"
#include "App/Program/ProgramOptions.h"
#include "App/Root/AppDelegate.h"
#include "platform/render/ApplicationMain.h"

// The app in a desktop window of one phone screen, against the server it is given (the loopback back end on its
// default port otherwise).
int main(int argc, char** argv) {
    const auto parsed = ProgramOptions::parse(std::span(argv, std::size_t(argc)));
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << *problem << "\n" << ProgramOptions::usage << "\n";
        return 2;
    }
    const auto& options = std::get<ProgramOptions>(parsed);
    setUpAppDevice(options.serverHost, options.certificate);
    const auto firstFlow = options.showcase ? AppDelegate::AppFlow::uiKit : AppDelegate::AppFlow::launch;
    return render::UIApplicationMain(argc, argv, [firstFlow] { return AppDelegate::create(firstFlow); });
}
