/*
 * Exercises the HTTPS transport against a loopback server running in the test process, and checks
 * the table that turns libcurl results into failure kinds. Most tests script the server's answer
 * or fault first, send a request, and turn the main run loop until the completion has run or the
 * server has seen what is awaited. The server's records then show what went over the wire, while
 * the result shows what the caller gets. Completions write to locals of the test, so those locals
 * are declared before the transport that could still call back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/net/CurlFailures.h"
#include "platform/kits/net/HttpTransport.h"
#include "server/Server.h"

using namespace std::chrono_literals;
using halden::Operation;
using kits::HttpRequest;
using kits::HttpResponse;
using kits::HttpTransport;
using kits::TransportError;
using kits::TransportFailure;
using platform::runMainLoopUntil;

namespace {

// GoogleTest builds a new fixture for each test, so answers, faults and received requests do not
// carry over. The server is a member and therefore outlives the transports that test bodies create
// as locals.
class HttpTransportTest : public ::testing::Test {
protected:
    loopback::Server server;

    // Makes the asynchronous transport look synchronous by running the main loop until the
    // completion has stored its result. The call handle is dropped at once, so tests using this
    // helper also rely on a transfer continuing without its handle.
    HttpTransport::Result send(HttpTransport& transport, HttpRequest request) {
        std::optional<HttpTransport::Result> result;
        bool onMainThread = false;
        // The thread is noted inside the completion and checked afterwards, because main-loop
        // delivery is part of the transport's contract.
        transport.send(std::move(request), [&](HttpTransport::Result answer) {
            onMainThread = platform::isMainThread();
            result = std::move(answer);
        });
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(runMainLoopUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(onMainThread);
        // Without an answer the caller gets a default error: kind connectionLost with an empty
        // description. Tests that expect a failure can tell it from a real one by the description,
        // which a real failure fills in.
        return result.value_or(TransportError{});
    }

    // The target is appended unchanged, so callers write it without a leading slash, as in
    // "country". It is converted to std::string first because operator+ does not join a string and
    // a string_view here.
    HttpRequest get(std::string_view target) { return {.method = "GET", .url = server.endpointUrl() + std::string(target)}; }

    // The default limit only guards against a hung test: a loaded machine with sanitizers may take seconds per request.
    HttpTransport trustingServer(std::chrono::milliseconds totalTimeout = 60s) {
        // The transport can be neither copied nor moved; returning the temporary directly works
        // because it is constructed in the caller's variable.
        return HttpTransport({.extraCaFile = server.certificatePath(), .totalTimeout = totalTimeout});
    }
};

TEST_F(HttpTransportTest, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    server.setAnswer(Operation::createUserFilter, {.status = 201, .body = R"({"name":"a"})", .headers = {{"X-Kind", "set"}}});
    auto transport = trustingServer();
    HttpRequest request{.method = "POST", .url = server.endpointUrl() + "user-filters", .body = R"({"categoryId":"7"})"};
    request.headers.add("Authorization", "Bearer abc");

    const auto result = send(transport, request);

    const auto* response = std::get_if<HttpResponse>(&result);
    // The streamed part is evaluated only when the assertion fails, which is when the variant
    // holds the error, so std::get does not throw here.
    ASSERT_NE(response, nullptr) << std::get<TransportError>(result).description;
    EXPECT_EQ(response->status, 201);
    EXPECT_EQ(response->body, R"({"name":"a"})");
    // The server sent "X-Kind"; looking it up in lower case checks that header names match
    // regardless of case.
    EXPECT_EQ(response->headers.value("x-kind"), "set");
    const auto received = server.received(Operation::createUserFilter);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].authorization, "Bearer abc");
    EXPECT_EQ(received[0].body, R"({"categoryId":"7"})");
}

TEST_F(HttpTransportTest, SendsPutAndDeleteWithTheirMethods) {
    server.setAnswer(Operation::addToFavorites, nlohmann::json::object());
    server.setAnswer(Operation::removeFromFavorites, nlohmann::json::object());
    auto transport = trustingServer();

    // The results are ignored on purpose: this test is about what reaches the server, where the
    // method and path select the operation.
    send(transport, {.method = "PUT", .url = server.endpointUrl() + "favorites/p1"});
    send(transport, {.method = "DELETE", .url = server.endpointUrl() + "favorites/p2"});

    ASSERT_EQ(server.received(Operation::addToFavorites).size(), 1u);
    // The last path segment becomes the argument: "favorites/p1" is recorded with productId "p1".
    EXPECT_EQ(server.received(Operation::addToFavorites)[0].arguments.at("productId"), "p1");
    ASSERT_EQ(server.received(Operation::removeFromFavorites).size(), 1u);
    EXPECT_EQ(server.received(Operation::removeFromFavorites)[0].arguments.at("productId"), "p2");
}

// Checks the mapping directly, without a network, so that system errors such as a missing route
// can be covered by passing their numbers. CURLE_COULDNT_CONNECT alone does not settle the kind:
// with ENETUNREACH or ENETDOWN it means noConnection, with ECONNREFUSED or EHOSTUNREACH it means
// serverUnreachable.
TEST(TransportFailureTest, EachCurlResultHasItsKind) {
    struct Case {
        const char* name;
        CURLcode code;
        long osError;
        TransportFailure expected;
    };
    const Case cases[] = {
        {"no route out", CURLE_COULDNT_CONNECT, ENETUNREACH, TransportFailure::noConnection},
        {"network down", CURLE_COULDNT_CONNECT, ENETDOWN, TransportFailure::noConnection},
        {"name not resolved", CURLE_COULDNT_RESOLVE_HOST, 0, TransportFailure::noConnection},
        {"refused", CURLE_COULDNT_CONNECT, ECONNREFUSED, TransportFailure::serverUnreachable},
        {"host unreachable", CURLE_COULDNT_CONNECT, EHOSTUNREACH, TransportFailure::serverUnreachable},
        {"timed out", CURLE_OPERATION_TIMEDOUT, 0, TransportFailure::timedOut},
        {"send failure: broken pipe", CURLE_SEND_ERROR, EPIPE, TransportFailure::connectionLost},
        {"receive failure: reset", CURLE_RECV_ERROR, ECONNRESET, TransportFailure::connectionLost},
        {"answer cut short", CURLE_PARTIAL_FILE, 0, TransportFailure::connectionLost},
        {"empty answer", CURLE_GOT_NOTHING, 0, TransportFailure::connectionLost},
        {"handshake cut", CURLE_SSL_CONNECT_ERROR, 0, TransportFailure::secureConnectionFailed},
        {"self-signed certificate", CURLE_PEER_FAILED_VERIFICATION, 0, TransportFailure::secureConnectionFailed},
        {"unreadable trusted certificates", CURLE_SSL_CACERT_BADFILE, 0, TransportFailure::secureConnectionFailed},
    };
    for (const auto& c : cases) {
        // Adds the case name to failure messages, which otherwise would point at the same line for
        // the whole table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kits::transportFailure(c.code, c.osError), c.expected);
    }
}

// Each failure the loopback server can stage, as the transport's caller sees it: its kind, and libcurl's text kept
// for the log.
TEST_F(HttpTransportTest, EachFailureArrivesAsItsKind) {
    // Both functions receive the server staged for the case, which does not exist yet when the
    // table is built. trustedCertificates runs before the transport is made, arrange after it and
    // just before the request.
    struct Case {
        const char* name;
        std::function<void(loopback::Server&)> arrange;
        std::function<std::string(loopback::Server&)> trustedCertificates;
        std::chrono::milliseconds totalTimeout;
        TransportFailure expected;
    };
    const auto own = [](loopback::Server& server) { return server.certificatePath(); };
    const auto none = [](loopback::Server&) { return std::string(); };
    const auto nothing = [](loopback::Server&) {};
    // Supplies a readable certificate that does not belong to the staged server. It must outlive
    // the loop, since a case captures it by reference.
    loopback::Server otherServer;
    const Case cases[] = {
        {"the server closes the connection mid-answer",
         [](loopback::Server& server) { server.addFault(Operation::getCountry, loopback::Fault::dropConnection()); },
         own, 10s, TransportFailure::connectionLost},
        {"no answer in time",
         [](loopback::Server& server) { server.addFault(Operation::getCountry, loopback::Fault::delayed(10s)); }, own,
         300ms, TransportFailure::timedOut},
        {"the server is down", [](loopback::Server& server) { server.stop(); }, own, 10s,
         TransportFailure::serverUnreachable},
        {"certificate not trusted (system authorities only)", nothing, none, 10s,
         TransportFailure::secureConnectionFailed},
        {"certificate not trusted (another server's)", nothing,
         [&](loopback::Server&) { return otherServer.certificatePath(); }, 10s,
         TransportFailure::secureConnectionFailed},
        {"trusted certificates unreadable", nothing, [](loopback::Server&) { return std::string("/nonexistent.pem"); },
         10s, TransportFailure::secureConnectionFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own: a stopped server or a pending fault must not reach the next case.
        loopback::Server staged;
        staged.setAnswer(Operation::getCountry, loopback::Answer{.status = 200, .body = "{}"});
        // The address is taken while the server is still running, because one case stops it in
        // arrange.
        const std::string url = staged.endpointUrl() + "country";
        // Declared after the staged server, so it is destroyed first and its worker has ended
        // before the server goes.
        HttpTransport transport({.extraCaFile = c.trustedCertificates(staged), .totalTimeout = c.totalTimeout});
        c.arrange(staged);
        const auto result = send(transport, {.method = "GET", .url = url});
        const auto* error = std::get_if<TransportError>(&result);
        // A null error ends the whole test, since the checks below dereference it; a wrong kind
        // only marks the case and lets the loop go on.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind, c.expected) << error->description;
        EXPECT_FALSE(error->description.empty());
        // A rejected certificate must end the exchange during the handshake, before the request
        // with its headers is sent.
        if (c.expected == TransportFailure::secureConnectionFailed) EXPECT_EQ(staged.receivedCount(), 0u);
    }
}

// The 30 s delay keeps the answer pending, and the transport's 60 s limit is longer still, so the
// cancel is what ends the transfer.
TEST_F(HttpTransportTest, CancellingAbortsTheTransferAndDropsTheCompletion) {
    server.addFault(Operation::getCountry, loopback::Fault::delayed(30s));
    auto transport = trustingServer();
    bool completed = false;
    auto call = transport.send(get("country"), [&](HttpTransport::Result) { completed = true; });
    // Waits until the request has reached the server; cancelling earlier could stop it before it
    // was sent and leave nothing to abort.
    ASSERT_TRUE(runMainLoopUntil([&] { return server.receivedCount() == 1; }));

    call->cancel();

    // The server counting an abandoned request shows that the connection was really dropped, not
    // merely that the completion was suppressed.
    EXPECT_TRUE(runMainLoopUntil([&] { return server.abandonedCount() == 1; }));
    // Runs whatever is already queued on the main loop, so a completion posted by mistake would
    // show up in the check below.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(completed);
}

// Covers the race in which the worker may already have finished the transfer while the main thread
// cancels it. The server answers at once, and cancel() must win even over a completion already
// waiting in the main loop's queue.
TEST_F(HttpTransportTest, AnswerArrivingAfterCancelIsNotDelivered) {
    server.setAnswer(Operation::getCountry, nlohmann::json{{"countryCode", "RU"}});
    auto transport = trustingServer();
    bool completed = false;
    auto call = transport.send(get("country"), [&](HttpTransport::Result) { completed = true; });
    // Waits without running the main loop, so that the answer can only be posted, never delivered, before cancel().
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (server.receivedCount() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(server.receivedCount(), 1u);
    call->cancel();
    // The condition is never true, so this simply turns the main loop for 50 ms, giving a late
    // completion its chance to run. The result is ignored because running out of time is the
    // expected end.
    runMainLoopUntil([] { return false; }, 50ms);
    EXPECT_FALSE(completed);
}

// Here nobody cancels: the handle is dropped and the transport's destructor alone has to abort the
// transfer and withhold the completion. The flag lives outside the inner scope so that it can
// still be checked, and written, after the transport is gone.
TEST_F(HttpTransportTest, ATransportThatGoesAwayDeliversNothingMore) {
    server.addFault(Operation::getCountry, loopback::Fault::delayed(30s));
    bool completed = false;
    {
        auto transport = trustingServer();
        transport.send(get("country"), [&](HttpTransport::Result) { completed = true; });
        ASSERT_TRUE(runMainLoopUntil([&] { return server.receivedCount() == 1; }));
    }
    EXPECT_TRUE(runMainLoopUntil([&] { return server.abandonedCount() == 1; }));
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(completed);
}

// The loopback server's file answers keep HTTP's inclusive last byte all the way to the client.
TEST_F(HttpTransportTest, RangedFileAnswersArriveAsServed) {
    server.setFile(Operation::downloadFile, "0123456789", "application/pdf");
    auto transport = trustingServer();
    HttpRequest request = get("files/f1?fileTransferWay=Direct");
    // Both ends of the range are inclusive, so 4-7 asks for four bytes, "4567", out of ten. An end
    // treated as exclusive would lose the "7".
    request.headers.add("Range", "bytes=4-7");

    const auto result = send(transport, request);

    const auto* response = std::get_if<HttpResponse>(&result);
    ASSERT_NE(response, nullptr) << std::get<TransportError>(result).description;
    EXPECT_EQ(response->status, 206);
    EXPECT_EQ(response->body, "4567");
    EXPECT_EQ(response->headers.value("Content-Range"), "bytes 4-7/10");
    EXPECT_EQ(server.received(Operation::downloadFile).at(0).range, "bytes=4-7");
}

// A large transfer has no total time limit: an answer later than that limit still arrives, while a transfer
// that receives nothing for the stall time fails as a lost connection.
TEST_F(HttpTransportTest, LargeTransfersAreLimitedOnlyByStalls) {
    struct Case {
        const char* name;
        bool large;
        std::chrono::milliseconds delay;
        bool arrives;
    };
    const Case cases[] = {
        {"small and slow", false, 800ms, false},
        {"large and slow", true, 800ms, true},
        {"large and stalled", true, 10s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own: a request given up before it arrived must not leave its delay to the next case.
        loopback::Server slow;
        slow.setAnswer(Operation::getCountry, loopback::Answer{.status = 200, .body = "{}"});
        slow.addFault(Operation::getCountry, loopback::Fault::delayed(c.delay));
        // The two limits stand on either side of the 800 ms delay: it exceeds the 300 ms total but
        // not the 3 s stall time. The small request therefore fails and the large one arrives,
        // while the 10 s delay exceeds the stall time too.
        HttpTransport transport(
            {.extraCaFile = slow.certificatePath(), .totalTimeout = 300ms, .stallTimeout = std::chrono::seconds(3)});
        HttpRequest request{.method = "GET", .url = slow.endpointUrl() + "country"};
        request.large = c.large;
        const auto result = send(transport, request);
        EXPECT_EQ(std::holds_alternative<HttpResponse>(result), c.arrives);
        if (const auto* error = std::get_if<TransportError>(&result)) {
            // Both limits, total time and stall, are reported as timedOut.
            EXPECT_EQ(error->kind, TransportFailure::timedOut) << error->description;
        }
    }
}

}  // namespace
