/*
 * Builds HTTP requests from endpoints, sends them over one transport and turns each result into
 * JSON, a raw response or a NetworkServiceError. request() and download() make a Call, give it a
 * finish and a fail callback and pass it to send(); the transport's result comes back through
 * answer(). An authorised call that meets a 401 is sent a second time, either at once with a newer
 * token or after waitForRefresh(), where waiting calls share one refresh. Disposing what the
 * caller was given marks the Call, and later results for it are dropped.
 */
#include "Halden/NetworkService.h"

#include <curl/curl.h>

#include <utility>
#include <variant>

#include "Corvel/API/APIParams/ByteRange.h"
#include "Halden/Route.h"
#include "platform/core/Fatal.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace halden {
namespace {

using Outcome = std::variant<kits::HttpResponse, NetworkServiceError>;

std::string validatedEndpoint(std::string url) {
    CURLU* parsed = curl_url();
    bool valid = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    for (const auto part : {CURLUPART_SCHEME, CURLUPART_HOST}) {
        char* text = nullptr;
        // Once valid is false the short circuit skips the getter and text stays null, which
        // curl_free accepts.
        valid = valid && curl_url_get(parsed, part, &text, 0) == CURLUE_OK && text && *text;
        if (valid && part == CURLUPART_SCHEME) valid = std::string_view(text) == "https";
        curl_free(text);
    }
    curl_url_cleanup(parsed);
    if (!valid) platform::fatal("Not a server address: " + url);
    if (!url.ends_with('/')) url += '/';
    return url;
}

// The server's own text from a body {"message": "..."}, else the status.
NetworkServiceError httpError(const kits::HttpResponse& response) {
    std::string message;
    if (const auto json = corvel::parseJson(response.body); json && json->is_object()) {
        if (const auto found = json->find("message"); found != json->end() && found->is_string()) {
            message = found->get<std::string>();
        }
    }
    // Also reached when the body has a message that is empty, so the description is not left
    // blank: a bare 502 reads "Server error 502".
    if (message.empty()) message = "Server error " + std::to_string(response.status);
    return NetworkServiceError::message(std::move(message), response.status);
}

}  // namespace

// One request with its callbacks, shared by the transport's completion, the list of refresh
// waiters and the caller's disposable. The stored request never holds the token, so that it can be
// sent again with another one.
struct NetworkService::Call {
    explicit Call(const Route& route) : route(route) {}

    // The flag is set before cancel(), so a result delivered during or after it finds the call
    // disposed. Clearing the callbacks lets go of the observer or completion they captured.
    void dispose() {
        disposed = true;
        finish = nullptr;
        fail = nullptr;
        if (inFlight) inFlight->cancel();
    }

    // Refers to a row of the static route table, which outlives the call.
    const Route& route;
    kits::HttpRequest request;
    // The outcome once token handling is done with it.
    std::function<void(Outcome)> finish;
    // The token refresh that the call waited for failed.
    std::function<void(const rx::Error&)> fail;
    std::shared_ptr<kits::HttpCall> inFlight;
    // The token this attempt carried; answer() compares it with the handler's current one. Empty
    // when there was no handler or no token.
    std::optional<std::string> sentToken;
    // Limits the call to one repeat: a second 401 goes to finish like any other status.
    bool repeated = false;
    bool disposed = false;
};

NetworkService::NetworkService(std::string endpointUrl) : NetworkService(std::move(endpointUrl), Options{}) {}

NetworkService::NetworkService(std::string endpointUrl, Options options)
    : endpointUrl_(validatedEndpoint(std::move(endpointUrl))),
      transport_({.extraCaFile = std::move(options.extraCaFile),
                  .connectTimeout = options.connectTimeout,
                  .totalTimeout = options.totalTimeout,
                  .stallTimeout = options.stallTimeout}) {}

void NetworkService::setTokenHandler(const std::shared_ptr<NetworkTokenHandler>& handler) { tokenHandler_ = handler; }

void NetworkService::setNoInternetConnectionMessage(std::string message) {
    setFailureMessage(kits::TransportFailure::noConnection, std::move(message));
}

const std::string& NetworkService::noInternetConnectionMessage() const {
    return failureMessage(kits::TransportFailure::noConnection);
}

void NetworkService::setFailureMessage(kits::TransportFailure kind, std::string message) {
    failureMessages_[kind] = std::move(message);
}

// at() throws for a kind without an entry, so a new TransportFailure value needs a default in
// failureMessages_.
const std::string& NetworkService::failureMessage(kits::TransportFailure kind) const {
    return failureMessages_.at(kind);
}

std::shared_ptr<NetworkService::Call> NetworkService::makeCall(const Endpoint& endpoint,
                                                               const std::optional<std::string>& range) {
    const Route& route = routeFor(endpoint.operation);
    auto call = std::make_shared<Call>(route);
    call->request.method = std::string(route.method);
    call->request.url = endpointUrl_ + route.resolve(endpoint.arguments);
    call->request.headers.add("Accept", "application/json");
    if (endpoint.body) {
        call->request.headers.add("Content-Type", "application/json");
        call->request.body = corvel::jsonText(*endpoint.body);
    }
    // The download's end is exclusive, HTTP's last byte inclusive. Without a readable range the whole file comes,
    // which the download accepts only as its first answer.
    if (const auto bytes = range ? corvel::ByteRange::fromRequestText(*range) : std::nullopt) {
        // "0-8" goes out as "bytes=0-7", which is eight bytes.
        call->request.headers.add("Range", bytes->httpRangeHeader());
    }
    return call;
}

// The work sits in the create callback, so each run of it builds a Call of its own from the
// captured endpoint. The callback holds the service strongly, which keeps it alive as long as the
// Single can still be subscribed to.
rx::Single<corvel::Json> NetworkService::request(Endpoint endpoint) {
    return rx::Single<corvel::Json>::create(
        [self = shared_from_this(), endpoint = std::move(endpoint)](rx::SingleObserver<corvel::Json> observer) {
            auto call = self->makeCall(endpoint, std::nullopt);
            call->finish = [observer, name = call->route.name](Outcome outcome) {
                if (const auto* error = std::get_if<NetworkServiceError>(&outcome)) return observer.onError(*error);
                const auto& response = std::get<kits::HttpResponse>(outcome);
                // For this method a status outside 200 to 299 is an error, including a 401 that
                // remains after the repeat. download() passes such statuses on instead.
                if (response.status < 200 || response.status >= 300) return observer.onError(httpError(response));
                // Checked before parsing, so that a 204 or another empty success ends as null JSON
                // and not as "is not JSON".
                if (response.body.empty()) return observer.onSuccess(corvel::Json());
                auto json = corvel::parseJson(response.body);
                if (!json) {
                    return observer.onError(NetworkServiceError::text("The answer of " + std::string(name) + " is not JSON"));
                }
                observer.onSuccess(*json);
            };
            call->fail = [observer](const rx::Error& error) { observer.onError(error); };
            self->send(call);
            return rx::Disposable([call] { call->dispose(); });
        });
}

// Maps an absolute path to a target below "files/web", or gives none when the path is relative,
// holds only slashes or has a "." or ".." segment. Runs of slashes are merged first: "//a///b
// c.pdf" becomes "/a/b c.pdf" and then "files/web/a/b%20c.pdf".
std::optional<std::string> publishedFileTarget(const std::string& path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    std::string single;
    for (const char c : path)
        if (c != '/' || single.empty() || single.back() != '/') single += c;
    if (single == "/") return std::nullopt;
    // The slash added for the search lets a closing "/.." match as well, while a name such as
    // "..a" passes.
    for (const std::string_view step : {"/./", "/../"})
        if ((single + "/").find(step) != std::string::npos) return std::nullopt;
    return "files/web" + percentEncodedPath(single);
}

rx::Disposable NetworkService::download(const FileAPI& target, std::function<void(RawResponse)> completion) {
    const Endpoint endpoint{
        .operation = Operation::downloadFile,
        .arguments = {{"id", target.params.id},
                      {"fileTransferWay", std::string(corvel::toString(target.params.fileTransferWay))}}};
    auto call = makeCall(endpoint, target.params.range);
    call->request.large = true;
    // A published path replaces only the URL built from the id; method, headers, range and token
    // handling stay those of the downloadFile route.
    if (target.publishedPath) {
        const auto published = publishedFileTarget(*target.publishedPath);
        if (!published) {
            auto cancelled = std::make_shared<bool>(false);
            // Posted rather than called directly, so that the completion does not run before
            // download() has returned and the caller can still dispose. No Call is sent here,
            // hence the separate flag.
            platform::RunLoop::main().post([completion, cancelled] {
                if (!*cancelled) completion({.error = NetworkServiceError::message("Bad document address", -1)});
            });
            return rx::Disposable([cancelled] { *cancelled = true; });
        }
        call->request.url = endpointUrl_ + *published;
    }
    call->finish = [completion](Outcome outcome) {
        if (auto* error = std::get_if<NetworkServiceError>(&outcome)) return completion({.error = std::move(*error)});
        completion({.response = std::get<kits::HttpResponse>(std::move(outcome))});
    };
    // A refresh may fail with an error of another type; its description is then wrapped as a
    // message with code -1.
    call->fail = [completion](const rx::Error& error) {
        const auto* networkError = error.as<NetworkServiceError>();
        completion({.error = networkError ? *networkError : NetworkServiceError::message(error.description())});
    };
    send(call);
    return rx::Disposable([call] { call->dispose(); });
}

void NetworkService::send(const std::shared_ptr<Call>& call) {
    // A copy takes the Authorization header, so a repeat does not carry the old one beside the
    // new.
    kits::HttpRequest request = call->request;
    call->sentToken.reset();
    if (call->route.authorized) {
        if (const auto handler = tokenHandler_.lock()) call->sentToken = handler->accessToken();
        if (call->sentToken) request.headers.add("Authorization", "Bearer " + *call->sentToken);
    }
    // The service is held weakly and the call strongly: when the service is gone, a late result is
    // dropped.
    call->inFlight =
        transport_.send(std::move(request), [weak = weak_from_this(), call](kits::HttpTransport::Result result) {
            if (const auto self = weak.lock()) self->answer(call, std::move(result));
        });
}

// Say a call went out with token "A" and got its first 401. If the handler now holds "B", the call
// is sent again at once; if it still holds "A" or none, the call waits for a refresh. Without a
// handler the 401 goes straight to finish.
void NetworkService::answer(const std::shared_ptr<Call>& call, kits::HttpTransport::Result result) {
    if (call->disposed) return;
    call->inFlight.reset();
    if (const auto* response = std::get_if<kits::HttpResponse>(&result);
        response && response->status == 401 && call->route.authorized && !call->repeated) {
        if (const auto handler = tokenHandler_.lock()) {
            call->repeated = true;
            // Another call's refresh may have replaced the token since this one was sent: no new refresh then.
            if (const auto current = handler->accessToken(); current && current != call->sentToken) {
                send(call);
            } else {
                waitForRefresh(call, *handler);
            }
            return;
        }
    }
    // Moved out and fail cleared, so that only one of the two runs, once, and the call lets go of
    // what they captured even while the disposable keeps it.
    auto finish = std::move(call->finish);
    call->fail = nullptr;
    if (const auto* error = std::get_if<kits::TransportError>(&result)) {
        platform::log("The request " + std::string(call->route.name) + " got no answer: " + error->description);
        const std::string& text = failureMessage(error->kind);
        finish(error->kind == kits::TransportFailure::noConnection ? NetworkServiceError::noInternetConnection(text)
                                                                   : NetworkServiceError::message(text));
    } else {
        finish(std::get<kits::HttpResponse>(std::move(result)));
    }
}

// The first waiter starts the refresh and later ones join it: three calls refused together lead to
// one refreshAccessToken() and three sends. The call is listed before the refresh starts, so a
// refresh that ends at once still finds it.
void NetworkService::waitForRefresh(const std::shared_ptr<Call>& call, NetworkTokenHandler& handler) {
    refreshWaiters_.push_back(call);
    if (refreshWaiters_.size() > 1) return;
    const auto weak = weak_from_this();
    handler.refreshAccessToken()
        .subscribe(
            [weak] {
                const auto self = weak.lock();
                if (!self) return;
                // The list is emptied before the sends. A call that needs a refresh after this
                // point is then the first waiter again and starts a new one, instead of joining
                // one that is over.
                for (const auto& waiter : std::exchange(self->refreshWaiters_, {})) {
                    if (!waiter->disposed) self->send(waiter);
                }
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                for (const auto& waiter : std::exchange(self->refreshWaiters_, {})) {
                    if (waiter->disposed) continue;
                    // The counterpart of the end of answer(): fail is taken out and finish dropped
                    // before caller code runs.
                    auto fail = std::move(waiter->fail);
                    waiter->finish = nullptr;
                    fail(error);
                }
            })
        .disposed(bag_);
}

}  // namespace halden
