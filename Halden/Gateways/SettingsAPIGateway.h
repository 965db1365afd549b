#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Contact/Contact.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "Corvel/Setting/PDAModel.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Single.h"

namespace halden {

// The server's global settings, the contacts and the texts it delivers by id. Operations are virtual so that tests can stand in for the server.
class SettingsAPIGateway {
public:
    explicit SettingsAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~SettingsAPIGateway() = default;

    // None when the server has nothing newer than the settings the app holds.
    virtual rx::Single<std::optional<corvel::GlobalSetting>> getGlobalSetting(
        const corvel::GetGlobalSettingsParams& params);
    virtual rx::Single<std::vector<corvel::Contact>> getContacts();
    virtual rx::Single<corvel::PDAModel> pdaText(const std::string& id);

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
