#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Halden/HttpTransport.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "server/Server.h"

namespace {

TEST(LoopbackServerTest, WritesItsCertificateOnlyAndRemovesItOnStop) {
    std::filesystem::path path;
    {
        loopback::Server server;
        path = server.certificatePath();
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_NE(text.str().find("BEGIN CERTIFICATE"), std::string::npos);
        EXPECT_EQ(text.str().find("PRIVATE KEY"), std::string::npos);
        EXPECT_GT(server.port(), 0);
        EXPECT_EQ(server.endpointUrl(), "https://127.0.0.1:" + std::to_string(server.port()) + "/api/");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LoopbackServerTest, TwoServersGetTheirOwnPortsAndCertificates) {
    loopback::Server first;
    loopback::Server second;
    EXPECT_NE(first.port(), second.port());
    EXPECT_NE(first.certificatePath(), second.certificatePath());
}

}  // namespace

namespace {

// Sends `count` requests made by `make`, a few dozen at a time, and waits for every answer.
void sendAll(loopback::Server& server, int count, const std::function<halden::HttpRequest(int)>& make) {
    halden::HttpTransport transport({.extraCaFile = server.certificatePath()});
    int sent = 0;
    int answered = 0;
    std::function<void()> next = [&] {
        if (sent == count) return;
        transport.send(make(sent++), [&](halden::HttpTransport::Result) {
            ++answered;
            next();
        });
    };
    for (int i = 0; i < 32; ++i) next();
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return answered == count; }, std::chrono::minutes(5)));
}

TEST(LoopbackServerRecordsTest, ThousandsOfLongUnknownPathsLeaveABoundedRecord) {
    loopback::Server server;
    // Long paths, as a hostile client would send them: 8 MB of paths in all, twice what the records may hold.
    const std::string padding(4000, 'p');
    sendAll(server, 2'000, [&](int i) {
        return halden::HttpRequest{.method = "GET", .url = server.endpointUrl() + padding + "/" + std::to_string(i)};
    });
    EXPECT_LE(server.recordedBytes(), loopback::Server::maxRecordedBytes);
    EXPECT_EQ(server.pageRequestCount("/api/" + padding + "/1999"), 1u) << "the latest paths are kept";
    EXPECT_EQ(server.pageRequestCount("/api/" + padding + "/0"), 0u) << "the earliest paths are dropped";
}

TEST(LoopbackServerRecordsTest, LargeBodiesLeaveABoundedRecord) {
    loopback::Server server;
    server.setAnswer(halden::Operation::createQuestion, nlohmann::json(nullptr));
    const std::string body(60 * 1024, 'x');
    sendAll(server, 400, [&](int) {
        halden::HttpRequest request{.method = "POST", .url = server.endpointUrl() + "requests/questions", .body = body};
        request.headers.add("Content-Type", "application/json");
        return request;
    });
    EXPECT_LE(server.recordedBytes(), loopback::Server::maxRecordedBytes);
    EXPECT_FALSE(server.received(halden::Operation::createQuestion).empty()) << "the latest requests are kept";
}

TEST(LoopbackServerRecordsTest, AServerAskedToKeepNoRecordsKeepsNone) {
    loopback::Server server({.recordRequests = false});
    server.setAnswer(halden::Operation::createQuestion, nlohmann::json(nullptr));
    sendAll(server, 50, [&](int i) {
        return i % 2 == 0 ? halden::HttpRequest{.method = "GET", .url = server.endpointUrl() + "unknown/" + std::to_string(i)}
                          : halden::HttpRequest{.method = "POST", .url = server.endpointUrl() + "requests/questions",
                                                .body = "{}"};
    });
    EXPECT_EQ(server.recordedBytes(), 0u);
    EXPECT_EQ(server.receivedCount(), 0u);
    EXPECT_EQ(server.pageRequestCount("/api/unknown/0"), 0u);
}

}  // namespace
