/*
 * Hands the network service a message for each listed kind of failed connection. The texts are
 * looked up at the time of the call, so a later table replacement needs another call.
 */
#include "App/AppLayers/Domain/Services/Localization/NetworkFailureTexts.h"

#include <array>
#include <string_view>
#include <utility>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "Halden/NetworkService.h"

namespace {

using kits::TransportFailure;

// The size must match the list: a missing pair would be filled with a zero kind and an empty key.
constexpr std::array<std::pair<TransportFailure, std::string_view>, 5> failureKeys{{
    {TransportFailure::noConnection, "error_noInternetConnection"},
    {TransportFailure::serverUnreachable, "error_serverUnreachable"},
    {TransportFailure::connectionLost, "error_connectionLost"},
    {TransportFailure::secureConnectionFailed, "error_secureConnectionFailed"},
    {TransportFailure::timedOut, "error_timedOut"},
}};

}  // namespace

void localizeNetworkFailures(halden::NetworkService& network, const LocalizationService& texts) {
    for (const auto& [kind, key] : failureKeys) network.setFailureMessage(kind, texts.string(key));
}
