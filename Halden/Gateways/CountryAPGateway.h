#pragma once

#include <memory>

#include "Corvel/API/APIResponce/CountryCodeResponce.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Single.h"

namespace halden {

// The country that the server reports for the client. Operations are virtual so that tests can stand in for the server.
class CountryAPGateway {
public:
    explicit CountryAPGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~CountryAPGateway() = default;

    virtual rx::Single<corvel::CountryCodeResponce> getCountry();

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
