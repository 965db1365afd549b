/*
 * Runs the loopback server as a command-line program: main turns the arguments into options, opens
 * the store, starts the server over it and sleeps until SIGINT or SIGTERM. A mistake in the
 * arguments returns through usage() before the store is opened, so "--reset --port x" resets
 * nothing. When an option is repeated, its last value wins.
 */
#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "server/Server.h"

namespace {

// $XDG_DATA_HOME/vedra-server, else ~/.local/share/vedra-server with the home taken from the password database.
std::filesystem::path defaultDataFolder() {
    // A relative value is ignored, as the XDG base directory rules ask, and the home directory is
    // used instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "vedra-server";
    }
    const passwd* user = getpwuid(getuid());
    // The empty path is no error yet: main refuses it only when --data gave no folder either.
    if (!user || !user->pw_dir) return {};
    return std::filesystem::path(user->pw_dir) / ".local" / "share" / "vedra-server";
}

// The whole text must be digits. from_chars stops at the first other character, so "80x" leaves
// `end` short of the text and gives nullopt, as do "-1", empty text and a value above 64 bits.
std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int usage(std::string_view problem) {
    std::cerr << problem << "\nUsage: vedra-server [--data DIR] [--port N] [--seed N] [--reset] [--certificate PATH]\n";
    return 2;
}

}  // namespace

// Serves the app's wire protocol on 127.0.0.1 from the store in the data folder until interrupted.
int main(int argc, char** argv) {
    // Nothing reads the records of requests here: a long-running server keeps none.
    loopback::Server::Options options{.recordRequests = false, .readTimeout = loopback::Server::longRunningReadTimeout};
    loopback::Store::Options store{.folder = defaultDataFolder()};
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--reset") {
            store.reset = true;
            continue;
        }
        if (i + 1 >= argc) return usage(std::string(flag) + " needs a value");
        const std::string_view value = argv[++i];
        if (flag == "--data") {
            store.folder = value;
        } else if (flag == "--certificate") {
            options.certificatePath = value;
        } else if (flag == "--port" || flag == "--seed") {
            const auto parsed = number(value);
            // Only the port has an upper bound here, which also keeps its cast to int in range.
            if (!parsed || (flag == "--port" && *parsed > 65535)) return usage("not a number: " + std::string(value));
            if (flag == "--port") {
                options.port = static_cast<int>(*parsed);
            } else {
                store.seed = *parsed;
            }
        } else {
            return usage("unknown option " + std::string(flag));
        }
    }
    if (store.folder.empty()) return usage("no data folder: give --data DIR");

    // Blocked before any thread starts, so that only sigwait() below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    options.store = std::make_shared<loopback::Store>(store);
    if (options.certificatePath.empty()) options.certificatePath = store.folder / "certificate.pem";
    loopback::Server server(options);
    // The address comes from the server and not from the options, because port 0 lets the server
    // pick a free one.
    std::cout << "Serving " << server.endpointUrl() << "\nData: " << store.folder.string()
              << (server.store()->seededOnOpen() ? " (new, seeded with the demo data)" : "")
              << "\nCertificate to trust: " << server.certificatePath().string() << std::endl;
    int received = 0;
    // A signal that arrived during startup is still pending, so it ends this wait at once.
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
