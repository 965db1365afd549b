#include "platform/kits/net/CurlFailures.h"

#include <cerrno>

namespace kits {

TransportFailure transportFailure(CURLcode code, long osError) {
    switch (code) {
        // Off the network, resolving the server's name is what fails first.
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
            return TransportFailure::noConnection;
        case CURLE_COULDNT_CONNECT:
            return osError == ENETUNREACH || osError == ENETDOWN ? TransportFailure::noConnection
                                                                 : TransportFailure::serverUnreachable;
        case CURLE_OPERATION_TIMEDOUT:
            return TransportFailure::timedOut;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return TransportFailure::secureConnectionFailed;
        // Send and receive errors, an empty or cut answer, a broken HTTP/2 stream or an answer that is not HTTP:
        // the exchange ended before a whole answer arrived.
        default:
            return TransportFailure::connectionLost;
    }
}

}  // namespace kits
