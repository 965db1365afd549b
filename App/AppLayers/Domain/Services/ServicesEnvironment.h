#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/ChangesInTurn.h"
#include "Halden/NetworkService.h"
#include "platform/kits/UrlOpener.h"
#include "platform/kits/UserDefaults.h"

// What the services take from the app around them: the server, the folders and store they keep their data in,
// the application that opens addresses and finishes their work at its end, and the device they run on. The app
// gives its own; a test gives folders of its own and the loopback server.
struct ServicesEnvironment {
    // "https://" + host + "/api/".
    std::string endpointUrl;
    halden::NetworkService::Options networkOptions{};
    // Holds the keychain's file.
    std::filesystem::path dataDirectory;
    // Holds downloaded documents.
    std::filesystem::path cachesDirectory;
    std::shared_ptr<kits::UserDefaults> userDefaults;
    std::shared_ptr<kits::UrlOpener> urlOpener;
    // The marketing name that the settings request reports.
    std::string deviceModel;
    // The application's work that its end waits for: the cart's and the favourites' changes on their way.
    BeginBackgroundTask beginBackgroundTask{};
};
