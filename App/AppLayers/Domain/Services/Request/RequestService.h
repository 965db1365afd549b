#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Request/RequestListFetcher.h"
#include "Corvel/API/APIParams/Request/CreateQuestionParams.h"
#include "Corvel/API/APIParams/Request/CreateRequestParams.h"
#include "Corvel/API/APIParams/Request/RateRequestParams.h"
#include "Corvel/Contact/Office.h"
#include "Corvel/Request/Applicant.h"
#include "platform/rx/Completable.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The app's one way to the server about requests. Gateway errors reach the caller unchanged.
class RequestService : public RequestListFetcher {
public:
    // The first request of a one-id query; an empty page fails with the text error "Request Model".
    virtual rx::Single<corvel::RequestModel> getRequest(const std::string& id) = 0;
    // The applicants by which the requests of a contract can be filtered.
    virtual rx::Single<corvel::GetObjectListResponse<corvel::Applicant>> getFilterAccounts(
        const std::string& contractId) = 0;
    // Turns the server's cart into a request. The creation runs to its end however long the caller lives: on
    // success the shared cart is emptied and `requestCreatedRelay` fires, before the caller receives the created
    // request. Subscribing only listens: disposing does not cancel the creation.
    virtual rx::Single<corvel::RequestModel> createRequest(const corvel::CreateRequestParams& params) = 0;
    virtual rx::Completable repeatRequest(const std::string& requestId) = 0;
    virtual rx::Completable createQuestion(const corvel::CreateQuestionParams& params) = 0;
    virtual rx::Completable sendRateRequest(const corvel::RateRequestParams& params) = 0;
    virtual rx::Single<corvel::GetObjectListResponse<corvel::Office>> getOffices() = 0;

    // Fires once for each request that the server confirms as created; the request list reloads on it.
    const rx::PublishRelay<rx::Unit> requestCreatedRelay;
};
