#pragma once

#include <span>
#include <string>
#include <variant>

#include "App/Common/Extensions/ServerAddress.h"

// What the program is told on its command line. Arguments it does not know are Qt's and are left to it.
struct ProgramOptions {
    // The back end's host and port.
    std::string serverHost = defaultServerHost;
    // A certificate to trust besides the system's authorities; none when empty.
    std::string certificate;
    // The app starts in the UI kit showcase in place of the launch screen.
    bool showcase = false;

    // The options, or what is wrong with them. `arguments` starts with the program's name.
    static std::variant<ProgramOptions, std::string> parse(std::span<char* const> arguments);
    static constexpr const char* usage = "Usage: Vedra_Tamrin [--server HOST:PORT] [--certificate PATH] [--showcase]";
};
