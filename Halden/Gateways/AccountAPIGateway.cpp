/*
 * Turns account operations into requests on a NetworkRequestable and reads the answers into typed
 * records. A method fills an Endpoint with its Operation plus route arguments or a JSON body,
 * passes it to network_->request, and hands the resulting Single to recordAnswer or noValueAnswer.
 * Nothing is kept between calls except the network pointer.
 */
#include "Halden/Gateways/AccountAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

AccountAPIGateway::AccountAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::Account> AccountAPIGateway::getAccountData(const std::string& countryCode) {
    return recordAnswer<corvel::Account>(network_->request({.operation = Operation::getAccountData, .arguments = {{"countryCode", countryCode}}}));
}

// The answer's content is dropped, so a caller that needs the stored data has to ask for it
// separately.
rx::Completable AccountAPIGateway::saveAccountData(const corvel::SaveAccountDataParams& params) {
    return noValueAnswer(network_->request({.operation = Operation::saveAccountData, .body = params.encode()}));
}

// The number enters the route as plain decimal text: 0 becomes "0", and a negative value keeps its
// sign.
rx::Single<corvel::AccountSettings> AccountAPIGateway::accountSettings(std::int64_t lastSyncDate) {
    return recordAnswer<corvel::AccountSettings>(
        network_->request({.operation = Operation::accountSettings, .arguments = {{"lastSyncDate", std::to_string(lastSyncDate)}}}));
}

// The caller cannot narrow the list: the body comes from a default-built ContractsListParams, so
// its defaults decide what is asked for.
rx::Single<corvel::GetObjectListResponse<corvel::Contract>> AccountAPIGateway::getContracts() {
    return recordAnswer<corvel::GetObjectListResponse<corvel::Contract>>(
        network_->request({.operation = Operation::getContracts, .body = corvel::ContractsListParams().toJson()}));
}

rx::Completable AccountAPIGateway::blockAccount() {
    return noValueAnswer(network_->request({.operation = Operation::blockAccount}));
}

// Uses getAccountOffices, a different operation from the getRequestOffices behind
// RequestsAPIGateway::getOffices.
rx::Single<corvel::GetObjectListResponse<corvel::Office>> AccountAPIGateway::getOffices(const corvel::OfficeListParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::Office>>(
        network_->request({.operation = Operation::getAccountOffices, .body = params.toJson()}));
}

rx::Single<corvel::SessionInfo> AccountAPIGateway::startChangingAccountEmail(const corvel::StartChangingAccountEmailParams& params) {
    return recordAnswer<corvel::SessionInfo>(
        network_->request({.operation = Operation::startChangingAccountEmail, .body = params.encode()}));
}

rx::Completable AccountAPIGateway::endChangingAccountEmail(const corvel::EndChangingAccountEmailParams& params) {
    return noValueAnswer(network_->request({.operation = Operation::endChangingAccountEmail, .body = params.encode()}));
}

}  // namespace halden
