#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"
#include "Halden/Gateways/CountryAPGateway.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "Halden/Gateways/FilterAPIGateway.h"
#include "Halden/Gateways/PaymentsAPIGateway.h"
#include "Halden/Gateways/ProductAPIGateway.h"
#include "Halden/Gateways/PromotionAPIGateway.h"
#include "Halden/Gateways/RequestsAPIGateway.h"
#include "Halden/Gateways/SettingsAPIGateway.h"
#include "Halden/NetworkService.h"
#include "Halden/NetworkTokenHandler.h"
#include "server/Server.h"

namespace loopback::testing {

// Hands out the access token it holds; tests that need a refresh do it by hand.
class HeldToken final : public halden::NetworkTokenHandler {
public:
    static std::shared_ptr<HeldToken> create() { return std::shared_ptr<HeldToken>(new HeldToken()); }

    std::optional<std::string> accessToken() override { return token; }
    rx::Completable refreshAccessToken() override;

    std::optional<std::string> token;

protected:
    HeldToken() = default;
};

// One client of a loopback server: its own network service, trusting the server's certificate and holding a
// token by hand, and a gateway of each kind on it.
struct LoopbackClient {
    explicit LoopbackClient(const Server& server);

    std::shared_ptr<HeldToken> tokens = HeldToken::create();
    std::shared_ptr<halden::NetworkService> network;
    halden::AuthAPIGateway auth{network};
    halden::AccountAPIGateway account{network};
    halden::SettingsAPIGateway settings{network};
    halden::CountryAPGateway country{network};
    halden::CartAPIGateway cart{network};
    halden::CategoriesAPIGateway categories{network};
    halden::ProductAPIGateway products{network};
    halden::PromotionAPIGateway promotions{network};
    halden::FavoritesAPIGateway favorites{network};
    halden::FilterAPIGateway filters{network};
    halden::RequestsAPIGateway requests{network};
    halden::PaymentsAPIGateway payments{network};
};

}  // namespace loopback::testing
