#pragma once

#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Request/RequestModel.h"
#include "platform/rx/Single.h"

// Asks the server for one page of the customer's requests; the request service is the one implementation.
class RequestListFetcher {
public:
    virtual ~RequestListFetcher() = default;
    virtual rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>> fetchRequests(
        const corvel::RequestListParams& params) = 0;
};
