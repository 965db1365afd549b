/*
 * Implements the country service over a shared gateway; `create` is the way to an instance for
 * outside code, as the constructor is protected.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
/* Declaring the name is enough here, as the header holds the gateway only by pointer. */
class CountryAPGateway;
}

class CountryServiceImpl final : public CountryService {
public:
    struct Dependencies {
        std::shared_ptr<halden::CountryAPGateway> api;
    };

    static std::shared_ptr<CountryServiceImpl> create(Dependencies dp) {
        return std::shared_ptr<CountryServiceImpl>(new CountryServiceImpl(std::move(dp)));
    }

    rx::Completable fetchCountry() override;
    rx::Completable setCountryCode(const std::string& countryCode) override;

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit CountryServiceImpl(Dependencies dp) : dp(std::move(dp)) {}
};
