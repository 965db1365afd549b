/*
 * Sends the request calls to the requests gateway. The plain calls return the gateway's rx value
 * untouched, `getRequest` reduces a list answer to one record, and `createRequest` adds steps that
 * run on success. Those steps tell the cart service first and then fire the relay that the base
 * class declares.
 */
#include "App/AppLayers/Domain/Services/Request/RequestServiceImpl.h"

#include "App/AppLayers/Domain/Services/CallToItsEnd.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListCondition.h"
#include "Halden/Gateways/RequestsAPIGateway.h"
#include "Halden/NetworkServiceError.h"

namespace {

// One condition: `property` equal to a reference to the record of `type` with `id`.
corvel::ObjectListCondition referenceCondition(const std::string& property, const std::string& id,
                                               const std::string& type) {
    // The value is a list even for a single reference: ("id", "r1", "Request") gives property
    // "id", operator "=" and a list holding one reference to r1.
    return {.property = property, .value = std::vector{corvel::referenceJson(id, type)}, .comparisonOperator = "="};
}

}  // namespace

rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>> RequestServiceImpl::fetchRequests(
    const corvel::RequestListParams& params) {
    return dp.requestAPI->getRequests(params);
}

rx::Single<corvel::RequestModel> RequestServiceImpl::getRequest(const std::string& id) {
    // The lookup goes through the list call, with the id as its only condition.
    const corvel::RequestListParams params{.conditions = {referenceCondition("id", id, "Request")}};
    return dp.requestAPI->getRequests(params).flatMap(
        [](const corvel::GetObjectListResponse<corvel::RequestModel>& page) {
            // The check must precede `front()`, which is undefined on an empty list. Both returns
            // have the same Single type because the lambda's return type is deduced from them.
            if (page.items.empty())
                return rx::Single<corvel::RequestModel>::error(halden::NetworkServiceError::text("Request Model"));
            return rx::Single<corvel::RequestModel>::just(page.items.front());
        });
}

rx::Single<corvel::GetObjectListResponse<corvel::Applicant>> RequestServiceImpl::getFilterAccounts(
    const std::string& contractId) {
    const corvel::RequestFilterParams params{
        .conditions = std::vector{referenceCondition("contractId", contractId, "Contract")}};
    return dp.requestAPI->getFilterAccounts(params);
}

rx::Single<corvel::RequestModel> RequestServiceImpl::createRequest(const corvel::CreateRequestParams& params) {
    // The cart session is read here, when the creation is asked for, and not on success, so
    // `cartOrdered` gets the session the request was made in even if another has begun meanwhile.
    // The weak pointer keeps the subscription in `bag` from owning the service that owns `bag`.
    return callToItsEnd(dp.requestAPI->createRequest(params).doOnSuccess(
                            [weakSelf = weak_from_this(), session = dp.cartService->session()](const corvel::RequestModel&) {
                                const auto self = weakSelf.lock();
                                if (!self) return;
                                // The cart is told before the relay fires, so a listener of the
                                // relay runs after `cartOrdered` has returned.
                                self->dp.cartService->cartOrdered(session);
                                self->notifyRequestCreated();
                            }),
                        bag);
}

rx::Completable RequestServiceImpl::repeatRequest(const std::string& requestId) {
    return dp.requestAPI->repeatRequest(requestId);
}

rx::Completable RequestServiceImpl::createQuestion(const corvel::CreateQuestionParams& params) {
    return dp.requestAPI->createQuestion(params);
}

rx::Completable RequestServiceImpl::sendRateRequest(const corvel::RateRequestParams& params) {
    return dp.requestAPI->sendRateRequest(params);
}

rx::Single<corvel::GetObjectListResponse<corvel::Office>> RequestServiceImpl::getOffices() {
    return dp.requestAPI->getOffices();
}

// The relay keeps no value: a listener that subscribes after this call does not learn of the
// creation.
void RequestServiceImpl::notifyRequestCreated() const { requestCreatedRelay.accept(rx::Unit{}); }
