#pragma once

#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Request/RequestModel.h"
#include "platform/rx/Single.h"

// What the request list's data source asks for its pages.
class RequestListFetcher {
public:
    virtual ~RequestListFetcher() = default;

    virtual rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>> fetchRequests(
        const corvel::RequestListParams& params) = 0;
};
