#pragma once

namespace halden {
class NetworkService;
}
class LocalizationService;

// Gives the network service the table's text for each kind of failed connection: "error_noInternetConnection" for no
// network and a key of its own for each other kind, the key itself where the table has no entry.
void localizeNetworkFailures(halden::NetworkService& network, const LocalizationService& texts);
