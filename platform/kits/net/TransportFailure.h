#pragma once

namespace kits {

// Why a request got no HTTP answer, in the kinds a person can be told about.
enum class TransportFailure {
    // The device is not on a network: no route out, or no name could be resolved.
    noConnection,
    // The network is there, but the server refused the connection or could not be reached.
    serverUnreachable,
    // The connection broke off before the whole answer arrived.
    connectionLost,
    // The secure connection could not be set up, or the server's certificate is not trusted.
    secureConnectionFailed,
    // No answer, or no progress of a large one, within the time allowed.
    timedOut,
};

}  // namespace kits
