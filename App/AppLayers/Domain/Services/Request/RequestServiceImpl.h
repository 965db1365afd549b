/*
 * Declares the request service that joins the requests gateway with the cart, so that one object
 * can follow a creation through to the cart and the relay. Calls go out through `dp`, and running
 * creations are held in `bag`. Both belong to the instance, so screens have to share one instance
 * to hear of each other's creations.
 */
#pragma once

#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "platform/rx/DisposeBag.h"

class CartService;
namespace halden {
class RequestsAPIGateway;
}

class RequestServiceImpl final : public RequestService, public std::enable_shared_from_this<RequestServiceImpl> {
public:
    struct Dependencies {
        std::shared_ptr<halden::RequestsAPIGateway> requestAPI;
        // A request is made of the cart, which a creation empties.
        std::shared_ptr<CartService> cartService;
    };

    // Hands out a shared_ptr because `createRequest` uses `weak_from_this`: on an object without
    // such an owner the weak pointer is empty, and the steps on success would be skipped silently.
    static std::shared_ptr<RequestServiceImpl> create(Dependencies dp) {
        return std::shared_ptr<RequestServiceImpl>(new RequestServiceImpl(std::move(dp)));
    }

    rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>> fetchRequests(
        const corvel::RequestListParams& params) override;
    rx::Single<corvel::RequestModel> getRequest(const std::string& id) override;
    rx::Single<corvel::GetObjectListResponse<corvel::Applicant>> getFilterAccounts(
        const std::string& contractId) override;
    rx::Single<corvel::RequestModel> createRequest(const corvel::CreateRequestParams& params) override;
    rx::Completable repeatRequest(const std::string& requestId) override;
    rx::Completable createQuestion(const corvel::CreateQuestionParams& params) override;
    rx::Completable sendRateRequest(const corvel::RateRequestParams& params) override;
    rx::Single<corvel::GetObjectListResponse<corvel::Office>> getOffices() override;

    void notifyRequestCreated() const;

    // Declared before `bag` and so destroyed after it: the subscriptions go while the gateway and
    // the cart service are still held.
    const Dependencies dp;
    // The creations on their way: they belong to the service, not to the screen that asked.
    rx::DisposeBag bag;

protected:
    explicit RequestServiceImpl(Dependencies dp) : dp(std::move(dp)) {}
};
