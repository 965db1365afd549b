#pragma once

#include <optional>
#include <string>

#include "Corvel/API/APIResponce/CountryCodeResponce.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"

// The country that the server sees the client in; the account fetch sends its code, and screens compare it with
// "RU".
class CountryService {
public:
    virtual ~CountryService() = default;

    // Puts the server's answer into `countryResponce`.
    virtual rx::Completable fetchCountry() = 0;
    // Puts `countryCode` into `countryResponce` when subscribed, in memory only; never fails.
    virtual rx::Completable setCountryCode(const std::string& countryCode) = 0;

    // None until the start-up fetch.
    const rx::BehaviorRelay<std::optional<corvel::CountryCodeResponce>> countryResponce{std::nullopt};
};
