/*
 * Offers the calls on customer requests as overridable operations over one shared network object.
 * Calls that return data wrap it in a Single, and the others return a Completable. No request is
 * kept here, so lists fetched earlier do not follow later changes.
 */
#pragma once

#include <memory>
#include <string>

#include "Corvel/API/APIParams/Request/CreateQuestionParams.h"
#include "Corvel/API/APIParams/Request/CreateRequestParams.h"
#include "Corvel/API/APIParams/Request/RateRequestParams.h"
#include "Corvel/API/APIParams/Request/RequestFilterParams.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Contact/Office.h"
#include "Corvel/Request/Applicant.h"
#include "Corvel/Request/RequestModel.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

namespace halden {

// The customer's requests: lists, creation, repetition, rating, questions and the applicants to filter by. Operations are virtual so that tests can stand in for the server.
class RequestsAPIGateway {
public:
    explicit RequestsAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~RequestsAPIGateway() = default;

    virtual rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>> getRequests(const corvel::RequestListParams& params);
    // Takes no parameters, unlike the method of the same name in AccountAPIGateway, and calls a
    // different server operation.
    virtual rx::Single<corvel::GetObjectListResponse<corvel::Office>> getOffices();
    virtual rx::Single<corvel::RequestModel> createRequest(const corvel::CreateRequestParams& params);
    virtual rx::Completable repeatRequest(const std::string& requestId);
    virtual rx::Completable createQuestion(const corvel::CreateQuestionParams& params);
    virtual rx::Completable sendRateRequest(const corvel::RateRequestParams& params);
    virtual rx::Single<corvel::GetObjectListResponse<corvel::Applicant>> getFilterAccounts(const corvel::RequestFilterParams& params);

protected:
    // Must not be null, since the operations dereference it unchecked; a subclass may use it for
    // calls of its own.
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
