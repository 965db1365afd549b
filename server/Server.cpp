#include "server/Server.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>

#include "platform/core/Fatal.h"
#include "server/PathPattern.h"
#include "server/RangedFile.h"

namespace loopback {

// The sockets of the connections a server holds open. Stopping ends their reading at once: an idle kept-alive
// connection would otherwise hold its worker, and so the stop, for up to its idle time. A socket is known from its
// TLS handshake until its TLS state is freed, which comes before the socket is closed, so a known number is never
// one the system has meanwhile given to something else.
class OpenConnections {
public:
    void add(int socket) {
        std::lock_guard lock(mutex_);
        sockets_.insert(socket);
    }
    void remove(int socket) {
        std::lock_guard lock(mutex_);
        sockets_.erase(socket);
    }
    // Only reading ends: an answer being written still goes out whole, and writing to a socket shut for writing
    // would raise SIGPIPE.
    void endReading() {
        std::lock_guard lock(mutex_);
        for (const int socket : sockets_) ::shutdown(socket, SHUT_RD);
    }

private:
    std::mutex mutex_;
    std::set<int> sockets_;
};

namespace {

// The slots in which a TLS context keeps its server's open connections, and a connection the list it is on.
int connectionsOfContext() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

void forgetConnection(void* connection, void* connections, CRYPTO_EX_DATA*, int, long, void*) {
    if (connections) static_cast<OpenConnections*>(connections)->remove(SSL_get_fd(static_cast<SSL*>(connection)));
}

int connectionsOfConnection() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, forgetConnection);
    return index;
}

void noteConnection(const SSL* constConnection, int where, int) {
    if (!(where & SSL_CB_HANDSHAKE_START)) return;
    // The library hands its own, mutable connection to this callback as const.
    SSL* connection = const_cast<SSL*>(constConnection);
    if (SSL_get_ex_data(connection, connectionsOfConnection())) return;
    auto* connections = static_cast<OpenConnections*>(
        SSL_CTX_get_ex_data(SSL_get_SSL_CTX(connection), connectionsOfContext()));
    connections->add(SSL_get_fd(connection));
    SSL_set_ex_data(connection, connectionsOfConnection(), connections);
}

// A worker serves one connection at a time and waits while it idles, so there are many more of them than cores.
std::size_t workerThreads() { return std::max<std::size_t>(64, 16 * std::thread::hardware_concurrency()); }
// Each connection gives its worker back after this many requests or idle seconds.
constexpr std::size_t requestsPerConnection = 100;
constexpr time_t idleSeconds = 5;
constexpr auto writeTimeout = std::chrono::seconds(30);
constexpr std::size_t maxRecords = 10'000;

// The HTTPS server, whose queue of connections not yet accepted is made as long as the system allows: the
// library's five would turn away a crowd of clients connecting at once.
class HttpsServer final : public httplib::SSLServer {
public:
    using SSLServer::SSLServer;
    void lengthenAcceptQueue() { ::listen(svr_sock_, SOMAXCONN); }
};

std::filesystem::path newCertificatePath() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("vedra-loopback-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".pem");
}

// A whole document cut to the request's Range by HTTP's rules, keeping the document's own headers. The HTTP
// library's parsed ranges are cleared: it would cut the part again, by rules of its own.
Answer cutToRange(Answer whole, const httplib::Request& request) {
    Answer part = rangedFileAnswer(whole.body, request.get_header_value("Range"), whole.contentType);
    part.headers.insert(part.headers.begin(), whole.headers.begin(), whole.headers.end());
    // Its request object is its own, not a const one, so clearing the parsed ranges is defined.
    const_cast<httplib::Request&>(request).ranges.clear();
    return part;
}

}  // namespace

Fault Fault::httpStatus(int status, std::string message) {
    return {.kind = Kind::status, .status = status, .message = std::move(message)};
}
Fault Fault::delayed(std::chrono::milliseconds delay) { return {.kind = Kind::delay, .delay = delay}; }
Fault Fault::malformedBody() { return {.kind = Kind::malformedBody}; }
Fault Fault::dropConnection() { return {.kind = Kind::dropConnection}; }
Fault Fault::unauthorized() { return {.kind = Kind::unauthorized}; }

struct Server::GetRoute {
    PathPattern pattern;
    Handler handler;
};

Server::Server() : Server(Options{}) {}

Server::Server(Options options)
    : certificate_(SelfSignedCertificate::create()),
      store_(std::move(options.store)),
      connections_(std::make_unique<OpenConnections>()),
      recordRequests_(options.recordRequests) {
    certificatePath_ = options.certificatePath;
    if (certificatePath_.empty()) {
        certificatePath_ = newCertificatePath();
        removeCertificate_ = true;
    }
    {
        std::ofstream file(certificatePath_, std::ios::trunc);
        file << certificate_.pem();
        if (!file) platform::fatal("Could not write the server certificate to " + certificatePath_.string());
    }

    auto https = std::make_unique<HttpsServer>(certificate_.certificate(), certificate_.privateKey());
    if (!https->is_valid()) platform::fatal("Could not set up TLS for the loopback server");
    SSL_CTX_set_ex_data(https->ssl_context(), connectionsOfContext(), connections_.get());
    SSL_CTX_set_info_callback(https->ssl_context(), noteConnection);
    https->new_task_queue = [] { return new httplib::ThreadPool(workerThreads()); };
    https->set_keep_alive_max_count(requestsPerConnection);
    https->set_keep_alive_timeout(idleSeconds);
    // Without it the head and the body of an answer wait on each other's acknowledgement for tens of milliseconds.
    https->set_tcp_nodelay(true);
    https->set_read_timeout(options.readTimeout);
    https->set_write_timeout(writeTimeout);
    https->set_payload_max_length(Store::maxBodySize);
    // A GET that no route took ends here. A path outside the route table (404) is a page: matched by a catch-all
    // pattern, its every character would be a level of the library's recursive matching, and each worker's stack
    // would stay resident as deep as the longest path it met. A Range header the library cannot read makes it
    // refuse the request (416) before any route sees it; HTTP has such a header (an unknown unit, no readable range)
    // ignored, so the request goes to its route as if it had none. Only GETs and their HEADs: other methods know no
    // ranges and their bodies are left unread.
    using HandlerResponse = httplib::Server::HandlerResponse;
    https->set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& request,
                                                                          httplib::Response& response) {
        const bool refused = response.status == 416;
        const bool unrouted = (refused || response.status == 404) && request.matches.empty();
        if (!unrouted || (request.method != "GET" && request.method != "HEAD")) return HandlerResponse::Unhandled;
        // Its request object is its own, not a const one, so routing it here is defined.
        auto& routed = const_cast<httplib::Request&>(request);
        routed.ranges.clear();
        response.status = 200;
        if (refused) {
            for (const auto& route : getRoutes_) {
                if (route.pattern.match(routed.path, routed.matches)) {
                    route.handler(request, response);
                    return HandlerResponse::Handled;
                }
            }
        }
        handlePage(request, response);
        return HandlerResponse::Handled;
    }));
    http_ = std::move(https);
    for (const halden::Route& route : halden::routes()) {
        const std::string pattern = "/api/" + route.pathPattern();
        auto handler = [this, &route](const httplib::Request& request, httplib::Response& response) {
            handle(route, request, response);
        };
        if (route.method == "GET") {
            get(pattern, handler);
        } else if (route.method == "POST") {
            http_->Post(pattern, handler);
        } else if (route.method == "PUT") {
            http_->Put(pattern, handler);
        } else if (route.method == "DELETE") {
            http_->Delete(pattern, handler);
        }
    }

    if (store_) {
        const auto send = [](const Answer& answer, httplib::Response& response) {
            response.status = answer.status;
            for (const auto& [name, value] : answer.headers) response.set_header(name, value);
            response.set_content(answer.body, answer.contentType);
        };
        get("/api/files/web/(.+)", [this, send](const httplib::Request& request, httplib::Response& response) {
            Answer answer = store_->webFile(request.matches[1].str(), request.get_header_value("Authorization"));
            if (answer.status == 200) answer = cutToRange(std::move(answer), request);
            send(answer, response);
        });
        get("/api/payments/page/([^/]+)", [this, send](const httplib::Request& request, httplib::Response& response) {
            send(store_->paymentPage(request.matches[1].str(), ""), response);
        });
        get("/api/payments/page/([^/]+)/([^/]+)", [this, send](const httplib::Request& request, httplib::Response& response) {
            send(store_->paymentPage(request.matches[1].str(), request.matches[2].str()), response);
        });
    }

    stopEvent_ = eventfd(0, EFD_CLOEXEC);
    if (stopEvent_ < 0) platform::fatal("Could not make the loopback server's stop event");
    if (options.port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else if (http_->bind_to_port("127.0.0.1", options.port)) {
        port_ = options.port;
    }
    if (port_ <= 0) platform::fatal("Could not listen on 127.0.0.1");
    static_cast<HttpsServer&>(*http_).lengthenAcceptQueue();
    if (store_) store_->setHost(host());
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() only reaches a server that is already running.
    while (!http_->is_running()) std::this_thread::yield();
}

Server::~Server() {
    stop();
    close(stopEvent_);
    if (removeCertificate_) {
        std::error_code ignored;
        std::filesystem::remove(certificatePath_, ignored);
    }
}

void Server::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(stopEvent_, &one, sizeof one);
    http_->stop();
    connections_->endReading();
    listener_.join();
}

std::string Server::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string Server::endpointUrl() const { return "https://" + host() + "/api/"; }

void Server::get(const std::string& pattern, Handler handler) {
    http_->Get(pattern, handler);
    getRoutes_.push_back({PathPattern(pattern), std::move(handler)});
}

void Server::setAnswer(halden::Operation operation, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[operation] = std::move(answer);
}

void Server::setAnswer(halden::Operation operation, const nlohmann::json& body) {
    setAnswer(operation, Answer::json(body));
}

void Server::setFile(halden::Operation operation, std::string file, std::string contentType) {
    std::lock_guard lock(mutex_);
    files_[operation] = {std::move(file), std::move(contentType)};
}

void Server::addFault(halden::Operation operation, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[operation].push_back(std::move(fault));
}

void Server::requireAccessToken(std::string token) {
    std::lock_guard lock(mutex_);
    requiredToken_ = std::move(token);
}

void Server::setPageAnswer(std::string path, Answer answer) {
    std::lock_guard lock(mutex_);
    pages_[std::move(path)] = std::move(answer);
}

std::size_t Server::pageRequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = pageRequests_.find(path);
    return found == pageRequests_.end() ? 0 : found->second;
}

void Server::handlePage(const httplib::Request& request, httplib::Response& response) {
    std::optional<Answer> answer;
    {
        std::lock_guard lock(mutex_);
        if (recordRequests_) {
            auto [counted, added] = pageRequests_.try_emplace(request.path, 0);
            ++counted->second;
            if (added) {
                pagePaths_.push_back(request.path);
                pagePathBytes_ += request.path.size();
                while (pagePaths_.size() > maxRecords || pagePathBytes_ > maxRecordedBytes / 2) {
                    pagePathBytes_ -= pagePaths_.front().size();
                    pageRequests_.erase(pagePaths_.front());
                    pagePaths_.pop_front();
                }
            }
        }
        if (auto found = pages_.find(request.path); found != pages_.end()) answer = found->second;
    }
    if (!answer) {
        response.status = 404;
        response.set_content("Not found", "text/plain");
        return;
    }
    response.status = answer->status;
    for (const auto& [name, value] : answer->headers) response.set_header(name, value);
    response.set_content(answer->body, answer->contentType);
}

std::vector<ReceivedRequest> Server::received(halden::Operation operation) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> matching;
    for (const auto& request : received_) {
        if (request.operation == operation) matching.push_back(request);
    }
    return matching;
}

std::size_t Server::receivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

std::size_t Server::recordedBytes() const {
    std::lock_guard lock(mutex_);
    return pagePathBytes_ + receivedBodyBytes_;
}

void Server::record(ReceivedRequest request) {
    if (!recordRequests_) return;
    receivedBodyBytes_ += request.body.size();
    received_.push_back(std::move(request));
    while (received_.size() > maxRecords || receivedBodyBytes_ > maxRecordedBytes / 2) {
        receivedBodyBytes_ -= received_.front().body.size();
        received_.pop_front();
    }
}

std::size_t Server::abandonedCount() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

bool Server::clientHungUpWithin(const httplib::Request& request, std::chrono::milliseconds delay) const {
    const int socket = request.ssl ? SSL_get_fd(request.ssl) : -1;
    // Only the peer's shutdown is asked for: its last TLS alert may sit unread in the socket meanwhile.
    pollfd watched[2] = {{.fd = socket, .events = POLLRDHUP, .revents = 0},
                         {.fd = stopEvent_, .events = POLLIN, .revents = 0}};
    if (poll(watched, 2, static_cast<int>(delay.count())) <= 0) return false;
    return (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void Server::handle(const halden::Route& route, const httplib::Request& request, httplib::Response& response) {
    ReceivedRequest received{.operation = route.operation,
                             .method = request.method,
                             .authorization = request.get_header_value("Authorization"),
                             .range = request.get_header_value("Range"),
                             .body = request.body};
    const auto pathNames = route.pathArgumentNames();
    for (std::size_t i = 0; i < pathNames.size() && i + 1 < request.matches.size(); ++i) {
        received.arguments[pathNames[i]] = request.matches[i + 1].str();
    }
    for (const auto& [member, argument] : route.queryArguments()) {
        if (request.has_param(member)) received.arguments[argument] = request.get_param_value(member);
    }

    std::optional<Fault> fault;
    std::optional<Answer> answer;
    bool authorised = true;
    {
        std::lock_guard lock(mutex_);
        record(received);
        if (auto found = faults_.find(route.operation); found != faults_.end() && !found->second.empty()) {
            fault = std::move(found->second.front());
            found->second.pop_front();
        }
        if (auto found = answers_.find(route.operation); found != answers_.end()) answer = found->second;
        if (auto found = files_.find(route.operation); found != files_.end()) {
            answer = rangedFileAnswer(found->second.first, received.range, found->second.second);
            // The answer is cut to its range already; the HTTP library would cut it again by the same header.
            // Its request object is its own, not a const one, so clearing the parsed ranges is defined.
            const_cast<httplib::Request&>(request).ranges.clear();
        }
        if (route.authorized && !requiredToken_.empty()) {
            authorised = received.authorization == "Bearer " + requiredToken_;
        }
    }

    const auto answerWith = [&response](int status, const std::string& message) {
        response.status = status;
        response.set_content(message.empty() ? std::string() : nlohmann::json{{"message", message}}.dump(),
                             "application/json");
    };

    if (fault) {
        switch (fault->kind) {
            case Fault::Kind::status:
                answerWith(fault->status, fault->message);
                return;
            case Fault::Kind::unauthorized:
                answerWith(401, "Unauthorized");
                return;
            case Fault::Kind::malformedBody:
                response.set_content("{\"items\": [", "application/json");
                return;
            case Fault::Kind::dropConnection:
                response.set_content_provider(64, "application/json",
                                              [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                return;
            case Fault::Kind::delay:
                if (clientHungUpWithin(request, fault->delay)) {
                    std::lock_guard lock(mutex_);
                    ++abandoned_;
                    return;
                }
                break;
        }
    }
    if (!authorised) {
        answerWith(401, "Unauthorized");
        return;
    }
    if (!answer && store_) {
        answer = store_->answer({.operation = route.operation,
                                 .arguments = received.arguments,
                                 .authorization = received.authorization,
                                 .body = received.body,
                                 .clientAddress = request.remote_addr});
    }
    if (!answer) {
        answerWith(404, "No record for " + std::string(route.name));
        return;
    }
    if (route.operation == halden::Operation::downloadFile && answer->status == 200) {
        answer = cutToRange(std::move(*answer), request);
    }
    response.status = answer->status;
    for (const auto& [name, value] : answer->headers) response.set_header(name, value);
    response.set_content(answer->body, answer->contentType);
}

}  // namespace loopback
