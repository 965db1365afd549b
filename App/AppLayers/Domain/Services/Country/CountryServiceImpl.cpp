/*
 * Publishes a country through `countryResponce`, taken from the gateway's answer or from the
 * caller's code; a failed fetch leaves the held value as it was.
 */
#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"

#include "Halden/Gateways/CountryAPGateway.h"

rx::Completable CountryServiceImpl::fetchCountry() {
    return dp.api->getCountry()
        .doOnSuccess([relay = countryResponce](const corvel::CountryCodeResponce& answer) { relay.accept(answer); })
        .asCompletable();
}

rx::Completable CountryServiceImpl::setCountryCode(const std::string& countryCode) {
    // Deferred, so that each subscription publishes the code, and a call nobody subscribes to
    // changes nothing.
    return rx::Completable::deferred([relay = countryResponce, countryCode] {
        relay.accept(corvel::CountryCodeResponce{.countryCode = countryCode});
        return rx::Completable::empty();
    });
}
