#include "server/Server.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/core/Fatal.h"
#include "server/RangedFile.h"

namespace loopback {
namespace {

constexpr std::size_t workerThreads = 32;
constexpr std::size_t maxReceived = 10'000;

std::filesystem::path newCertificatePath() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("vedra-loopback-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".pem");
}

}  // namespace

Fault Fault::httpStatus(int status, std::string message) {
    return {.kind = Kind::status, .status = status, .message = std::move(message)};
}
Fault Fault::delayed(std::chrono::milliseconds delay) { return {.kind = Kind::delay, .delay = delay}; }
Fault Fault::malformedBody() { return {.kind = Kind::malformedBody}; }
Fault Fault::dropConnection() { return {.kind = Kind::dropConnection}; }
Fault Fault::unauthorized() { return {.kind = Kind::unauthorized}; }

Server::Server() : Server(Options{}) {}

Server::Server(Options options) : certificate_(SelfSignedCertificate::create()), store_(std::move(options.store)) {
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

    http_ = std::make_unique<httplib::SSLServer>(certificate_.certificate(), certificate_.privateKey());
    if (!http_->is_valid()) platform::fatal("Could not set up TLS for the loopback server");
    http_->new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    http_->set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
    // Without it the head and the body of an answer wait on each other's acknowledgement for tens of milliseconds.
    http_->set_tcp_nodelay(true);
    // Generous: a client on a busy machine may take seconds between the handshake and its request.
    http_->set_read_timeout(std::chrono::seconds(30));
    http_->set_write_timeout(std::chrono::seconds(30));
    http_->set_payload_max_length(Store::maxBodySize);
    for (const halden::Route& route : halden::routes()) {
        const std::string pattern = "/api/" + route.pathPattern();
        auto handler = [this, &route](const httplib::Request& request, httplib::Response& response) {
            handle(route, request, response);
        };
        if (route.method == "GET") {
            http_->Get(pattern, handler);
        } else if (route.method == "POST") {
            http_->Post(pattern, handler);
        } else if (route.method == "PUT") {
            http_->Put(pattern, handler);
        } else if (route.method == "DELETE") {
            http_->Delete(pattern, handler);
        }
    }

    if (store_) {
        // A whole file is cut to the request's Range by httplib, which also picks 206 or 416 when the status is
        // left to it: cutting it here as well would cut the part again.
        const auto send = [](const Answer& answer, httplib::Response& response) {
            if (answer.status != 200) response.status = answer.status;
            for (const auto& [name, value] : answer.headers) response.set_header(name, value);
            response.set_content(answer.body, answer.contentType);
        };
        http_->Get("/api/files/web/(.+)", [this, send](const httplib::Request& request, httplib::Response& response) {
            send(store_->webFile(request.matches[1].str()), response);
        });
        http_->Get("/api/payments/page/([^/]+)", [this, send](const httplib::Request& request, httplib::Response& response) {
            send(store_->paymentPage(request.matches[1].str(), ""), response);
        });
        http_->Get("/api/payments/page/([^/]+)/([^/]+)",
                   [this, send](const httplib::Request& request, httplib::Response& response) {
                       send(store_->paymentPage(request.matches[1].str(), request.matches[2].str()), response);
                   });
    }
    // Registered last, so that it only meets what no route matched.
    http_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) { handlePage(request, response); });

    stopEvent_ = eventfd(0, EFD_CLOEXEC);
    if (stopEvent_ < 0) platform::fatal("Could not make the loopback server's stop event");
    if (options.port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else if (http_->bind_to_port("127.0.0.1", options.port)) {
        port_ = options.port;
    }
    if (port_ <= 0) platform::fatal("Could not listen on 127.0.0.1");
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
    listener_.join();
}

std::string Server::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string Server::endpointUrl() const { return "https://" + host() + "/api/"; }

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
        ++pageRequests_[request.path];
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
        received_.push_back(received);
        if (received_.size() > maxReceived) received_.pop_front();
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
                                 .body = received.body});
    }
    if (!answer) {
        answerWith(404, "No record for " + std::string(route.name));
        return;
    }
    if (route.operation == halden::Operation::downloadFile && answer->status == 200) {
        // A document from the store is cut to its range here, by the same rules as a set file: the HTTP library
        // would answer a range past the end with a Content-Range past the end.
        answer = rangedFileAnswer(answer->body, received.range, answer->contentType);
        const_cast<httplib::Request&>(request).ranges.clear();
    }
    response.status = answer->status;
    for (const auto& [name, value] : answer->headers) response.set_header(name, value);
    response.set_content(answer->body, answer->contentType);
}

}  // namespace loopback
