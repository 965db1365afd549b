/*
 * Turns each settings call into an Endpoint for the shared NetworkRequestable and passes the JSON
 * answer to a reader that fits its shape: an optional record, a list or a record.
 */
#include "Halden/Gateways/SettingsAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

SettingsAPIGateway::SettingsAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<std::optional<corvel::GlobalSetting>> SettingsAPIGateway::getGlobalSetting(
    const corvel::GetGlobalSettingsParams& params) {
    return optionalRecordAnswer<corvel::GlobalSetting>(
        network_->request({.operation = Operation::getGlobalSetting, .body = params.encode()}));
}

rx::Single<std::vector<corvel::Contact>> SettingsAPIGateway::getContacts() {
    return listAnswer<corvel::Contact>(network_->request({.operation = Operation::getContacts}));
}

rx::Single<corvel::PDAModel> SettingsAPIGateway::pdaText(const std::string& id) {
    // The key has to match "{id}" in the route's target; Route::resolve() stops the program
    // without it.
    return recordAnswer<corvel::PDAModel>(network_->request({.operation = Operation::pdaText, .arguments = {{"id", id}}}));
}

}  // namespace halden
