/*
 * Asks the server for the country with a bare request, without arguments or body, and reads one
 * record.
 */
#include "Halden/Gateways/CountryAPGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

CountryAPGateway::CountryAPGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::CountryCodeResponce> CountryAPGateway::getCountry() {
    return recordAnswer<corvel::CountryCodeResponce>(network_->request({.operation = Operation::getCountry}));
}

}  // namespace halden
