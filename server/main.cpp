#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "server/Server.h"

// Serves the app's wire protocol on 127.0.0.1 until interrupted.
// Usage: vedra_server_program [--port N] [--certificate PATH]
int main(int argc, char** argv) {
    loopback::Server::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--port") {
            options.port = std::atoi(argv[i + 1]);
        } else if (flag == "--certificate") {
            options.certificatePath = argv[i + 1];
        } else {
            std::cerr << "unknown option " << flag << "\n";
            return 2;
        }
    }

    // Blocked before any thread starts, so that only sigwait() below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    loopback::Server server(options);
    std::cout << "Serving " << server.endpointUrl() << "\nCertificate: " << server.certificatePath().string()
              << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
