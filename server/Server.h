#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Halden/Route.h"
#include "server/Answer.h"
#include "server/SelfSignedCertificate.h"
#include "server/store/Store.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace loopback {

class OpenConnections;

// A misbehaviour that the next request of a route meets instead of, or before, its answer.
struct Fault {
    enum class Kind { status, delay, malformedBody, dropConnection, unauthorized };

    Kind kind;
    int status = 0;
    std::string message{};
    std::chrono::milliseconds delay{0};

    // An HTTP error with a body {"message": message}, or an empty body when the message is empty.
    static Fault httpStatus(int status, std::string message = {});
    // Holds the answer back, then answers normally unless the client has gone away.
    static Fault delayed(std::chrono::milliseconds delay);
    static Fault malformedBody();
    // Sends the head of an answer, then closes the connection.
    static Fault dropConnection();
    // 401, whatever token the request carries.
    static Fault unauthorized();
};

// A request as the server received it.
struct ReceivedRequest {
    halden::Operation operation;
    std::string method{};
    halden::RouteArguments arguments{};
    std::string authorization{};
    std::string range{};
    std::string body{};
};

// The back end on 127.0.0.1 over HTTPS, speaking the client's route table. It makes its certificate at start
// and writes it (the certificate only, never the key) to `certificatePath()`, for clients to trust.
// A request meets, in turn: the faults put on its route, the canned answer set for it, and the store when the
// server has one; without any of them it gets 404. With a store it also serves the files under
// "/api/files/web/" and the payment pages under "/api/payments/page/".
class Server {
public:
    struct Options {
        // 0 picks a free port.
        int port = 0;
        // Where the certificate goes; empty picks a new file in the temporary directory, removed on stop.
        std::filesystem::path certificatePath{};
        // Answers every route that has no canned answer; none answers only what tests set.
        std::shared_ptr<Store> store{};
        // Keeps the latest requests for received() and pageRequestCount(), for tests.
        bool recordRequests = true;
        // How long the handshake and a request, once begun, may take to arrive. Generous for servers inside tests,
        // whose clients may wait seconds for a core on a busy machine.
        std::chrono::seconds readTimeout = std::chrono::seconds(30);
    };

    // A long-running server takes back a silent connection's worker this soon.
    static constexpr std::chrono::seconds longRunningReadTimeout{5};

    // What the records of requests may hold at most: paths and bodies, in bytes.
    static constexpr std::size_t maxRecordedBytes = 4 * 1024 * 1024;

    Server();
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:" and the port.
    std::string host() const;
    // The client's endpoint address: "https://" + host() + "/api/".
    std::string endpointUrl() const;
    const std::filesystem::path& certificatePath() const { return certificatePath_; }
    // The store behind the routes, or null.
    Store* store() const { return store_.get(); }

    // Every request of `operation` gets `answer` from now on; routes without one answer 404.
    void setAnswer(halden::Operation operation, Answer answer);
    void setAnswer(halden::Operation operation, const nlohmann::json& body);
    // Every request of `operation` gets `file` by HTTP's range rules from now on, in place of an answer.
    void setFile(halden::Operation operation, std::string file, std::string contentType);
    // The next request of `operation` meets `fault`; several faults are met in turn by later requests.
    void addFault(halden::Operation operation, Fault fault);
    // Authorised routes answer 401 unless the request carries this bearer token.
    void requireAccessToken(std::string token);

    // A GET of `path` outside the route table (an image, a document, a web page) gets `answer` from now on;
    // other such paths answer 404.
    void setPageAnswer(std::string path, Answer answer);
    // How many GETs of `path` outside the route table arrived.
    std::size_t pageRequestCount(const std::string& path) const;

    std::vector<ReceivedRequest> received(halden::Operation operation) const;
    std::size_t receivedCount() const;
    // The bytes of paths and bodies the records of requests hold.
    std::size_t recordedBytes() const;
    // Delayed requests whose client hung up before the answer was due.
    std::size_t abandonedCount() const;

    void stop();

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Registers a GET route with the HTTP server and in `getRoutes_`.
    void get(const std::string& pattern, Handler handler);
    void handle(const halden::Route& route, const httplib::Request& request, httplib::Response& response);
    void handlePage(const httplib::Request& request, httplib::Response& response);
    void record(ReceivedRequest request);
    // Waits up to `delay` for the client of `request` to hang up; answers whether it did.
    bool clientHungUpWithin(const httplib::Request& request, std::chrono::milliseconds delay) const;

    SelfSignedCertificate certificate_;
    std::shared_ptr<Store> store_;
    // Outlives the HTTP server, whose connections leave it as they close.
    std::unique_ptr<OpenConnections> connections_;
    std::unique_ptr<httplib::SSLServer> http_;
    std::filesystem::path certificatePath_;
    bool removeCertificate_ = false;
    int port_ = 0;
    int stopEvent_ = -1;
    std::thread listener_;

    // The GET routes in the order the HTTP server tries them, for a request it refused before routing.
    struct GetRoute;
    std::vector<GetRoute> getRoutes_;

    mutable std::mutex mutex_;
    std::map<halden::Operation, Answer> answers_;
    std::map<halden::Operation, std::pair<std::string, std::string>> files_;
    std::map<halden::Operation, std::deque<Fault>> faults_;
    std::map<std::string, Answer> pages_;
    // The records of requests: the latest only, within maxRecordedBytes, so that a long-running server does not
    // grow with what its clients send.
    bool recordRequests_ = true;
    std::map<std::string, std::size_t> pageRequests_;
    std::deque<std::string> pagePaths_;
    std::size_t pagePathBytes_ = 0;
    std::deque<ReceivedRequest> received_;
    std::size_t receivedBodyBytes_ = 0;
    std::string requiredToken_;
    std::size_t abandoned_ = 0;
    bool stopped_ = false;
};

}  // namespace loopback
