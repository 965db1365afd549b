/*
 * Offers typed account operations over one shared network object. Reads come back as a Single
 * holding a record, while saving, blocking and ending the e-mail change come back as a Completable
 * that reports only success or failure. Changing the e-mail takes two calls, and the gateway
 * remembers nothing between them.
 */
#pragma once

#include <memory>
#include <cstdint>
#include <string>

#include "Corvel/API/APIParams/Account/ContractsListParams.h"
#include "Corvel/API/APIParams/Account/EndChangingAccountEmailParams.h"
#include "Corvel/API/APIParams/Account/OfficeListParams.h"
#include "Corvel/API/APIParams/Account/SaveAccountDataParams.h"
#include "Corvel/API/APIParams/Account/StartChangingAccountEmailParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Account/Account.h"
#include "Corvel/Account/AccountSettings.h"
#include "Corvel/Account/Contract.h"
#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Contact/Office.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

namespace halden {

// The signed-in customer's account: data, settings, contracts, offices, blocking and the e-mail change. Operations are virtual so that tests can stand in for the server.
class AccountAPIGateway {
public:
    // The pointer must not be null, because the operations dereference it without a check.
    explicit AccountAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~AccountAPIGateway() = default;

    virtual rx::Single<corvel::Account> getAccountData(const std::string& countryCode);
    virtual rx::Completable saveAccountData(const corvel::SaveAccountDataParams& params);
    virtual rx::Single<corvel::AccountSettings> accountSettings(std::int64_t lastSyncDate);
    virtual rx::Single<corvel::GetObjectListResponse<corvel::Contract>> getContracts();
    virtual rx::Completable blockAccount();
    virtual rx::Single<corvel::GetObjectListResponse<corvel::Office>> getOffices(const corvel::OfficeListParams& params);
    // The SessionInfo goes to the caller and is not stored here, so whatever the second step needs
    // must arrive in EndChangingAccountEmailParams.
    virtual rx::Single<corvel::SessionInfo> startChangingAccountEmail(const corvel::StartChangingAccountEmailParams& params);
    virtual rx::Completable endChangingAccountEmail(const corvel::EndChangingAccountEmailParams& params);

protected:
    // Shared ownership keeps the network object alive at least as long as the gateway; protected
    // access lets a subclass use it.
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
