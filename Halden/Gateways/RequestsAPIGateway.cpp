/*
 * Sends the calls about customer requests and reads their answers. Lists and creation go through
 * recordAnswer and give typed records; repeating, asking and rating go through noValueAnswer, so
 * the content of their answers is lost. Only repeatRequest uses a route argument, and getOffices
 * sends neither arguments nor a body.
 */
#include "Halden/Gateways/RequestsAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

RequestsAPIGateway::RequestsAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>> RequestsAPIGateway::getRequests(const corvel::RequestListParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::RequestModel>>(
        network_->request({.operation = Operation::getRequests, .body = params.toJson()}));
}

rx::Single<corvel::GetObjectListResponse<corvel::Office>> RequestsAPIGateway::getOffices() {
    return recordAnswer<corvel::GetObjectListResponse<corvel::Office>>(network_->request({.operation = Operation::getRequestOffices}));
}

rx::Single<corvel::RequestModel> RequestsAPIGateway::createRequest(const corvel::CreateRequestParams& params) {
    return recordAnswer<corvel::RequestModel>(network_->request({.operation = Operation::createRequest, .body = params.encode()}));
}

// Does not hand back a RequestModel as createRequest does; to see the outcome a caller has to call
// getRequests again.
rx::Completable RequestsAPIGateway::repeatRequest(const std::string& requestId) {
    return noValueAnswer(network_->request({.operation = Operation::repeatRequest, .arguments = {{"requestId", requestId}}}));
}

rx::Completable RequestsAPIGateway::createQuestion(const corvel::CreateQuestionParams& params) {
    return noValueAnswer(network_->request({.operation = Operation::createQuestion, .body = params.encode()}));
}

rx::Completable RequestsAPIGateway::sendRateRequest(const corvel::RateRequestParams& params) {
    return noValueAnswer(network_->request({.operation = Operation::sendRateRequest, .body = params.encode()}));
}

// Despite the name, the records are of type Applicant, not Account; the parameters sent as the
// body select them.
rx::Single<corvel::GetObjectListResponse<corvel::Applicant>> RequestsAPIGateway::getFilterAccounts(const corvel::RequestFilterParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::Applicant>>(
        network_->request({.operation = Operation::getFilterAccounts, .body = params.toJson()}));
}

}  // namespace halden
