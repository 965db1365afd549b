#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sstream>

#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/net/HttpTransport.h"
#include "server/Server.h"

namespace {

TEST(LoopbackServerTest, WritesItsCertificateOnlyAndRemovesItOnStop) {
    // Kept outside the block so that the file can be looked for after the server is destroyed.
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
    // Both live at once, so a shared port or file would show.
    loopback::Server first;
    loopback::Server second;
    EXPECT_NE(first.port(), second.port());
    EXPECT_NE(first.certificatePath(), second.certificatePath());
}

}  // namespace

namespace {

// Sends `count` requests made by `make`, a few dozen at a time, and waits for every answer.
void sendAll(loopback::Server& server, int count, const std::function<kits::HttpRequest(int)>& make) {
    kits::HttpTransport transport({.extraCaFile = server.certificatePath()});
    int sent = 0;
    int answered = 0;
    // Each answer starts the next request, so at most 32 are under way: with a count of 50, 32
    // start at once and the other 18 follow as answers come. A failed transfer counts as an answer
    // too, so the tests judge the outcome by the server's records.
    std::function<void()> next = [&] {
        if (sent == count) return;
        transport.send(make(sent++), [&](kits::HttpTransport::Result) {
            ++answered;
            next();
        });
    };
    for (int i = 0; i < 32; ++i) next();
    // The wait also keeps alive the locals that the callbacks hold by reference.
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return answered == count; }, std::chrono::minutes(5)));
}

TEST(LoopbackServerTest, GetsOutsideTheRouteTableAnswerTheirPageOr404WhateverTheirRange) {
    loopback::Server server;
    server.setPageAnswer("/images/brick.png", {.body = "brick", .contentType = "image/png"});
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string range;
        int status;
        std::string body;
    };
    const std::string longPath = "images/" + std::string(4000, 'p');
    // A range that cannot be used leaves the page whole with 200 and does not change the 404 of an
    // unknown path. The POST to a known page gets a 404 with no body, unlike the GETs.
    const std::vector<Case> cases{
        {"a page", "GET", "images/brick.png", "", 200, "brick"},
        {"a page with a range in another unit", "GET", "images/brick.png", "items=0-1", 200, "brick"},
        {"a page with an unreadable range", "GET", "images/brick.png", "bytes=x-y", 200, "brick"},
        {"an unknown path", "GET", "images/missing.png", "", 404, "Not found"},
        {"a long unknown path", "GET", longPath, "", 404, "Not found"},
        {"an unknown path with an unreadable range", "GET", "images/missing.png", "bytes=x-y", 404, "Not found"},
        {"a POST outside the route table", "POST", "images/brick.png", "", 404, ""},
    };
    kits::HttpTransport transport({.extraCaFile = server.certificatePath()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kits::HttpRequest request{.method = c.method, .url = "https://" + server.host() + "/" + c.path};
        // An empty range in a case means no header at all, not an empty one.
        if (!c.range.empty()) request.headers.add("Range", c.range);
        std::optional<kits::HttpTransport::Result> result;
        transport.send(request, [&](kits::HttpTransport::Result answer) { result = std::move(answer); });
        ASSERT_TRUE(platform::runMainLoopUntil([&] { return result.has_value(); }, std::chrono::seconds(30)));
        // Null when the transfer itself failed, which leaves no status to check.
        const auto* response = std::get_if<kits::HttpResponse>(&*result);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->body, c.body);
    }
    // Three cases ask for the page by GET; the POST to the same path is not counted.
    EXPECT_EQ(server.pageRequestCount("/images/brick.png"), 3u);
    EXPECT_EQ(server.pageRequestCount("/" + longPath), 1u);
}

TEST(LoopbackServerRecordsTest, ThousandsOfLongUnknownPathsLeaveABoundedRecord) {
    loopback::Server server;
    // Long paths, as a hostile client would send them: 8 MB of paths in all, twice what the records may hold.
    const std::string padding(4000, 'p');
    sendAll(server, 2'000, [&](int i) {
        return kits::HttpRequest{.method = "GET", .url = server.endpointUrl() + padding + "/" + std::to_string(i)};
    });
    EXPECT_LE(server.recordedBytes(), loopback::Server::maxRecordedBytes);
    // The endpoint ends in /api/, so the recorded paths start with it; 1999 is the last number
    // sent.
    EXPECT_EQ(server.pageRequestCount("/api/" + padding + "/1999"), 1u) << "the latest paths are kept";
    EXPECT_EQ(server.pageRequestCount("/api/" + padding + "/0"), 0u) << "the earliest paths are dropped";
}

TEST(LoopbackServerRecordsTest, LargeBodiesLeaveABoundedRecord) {
    loopback::Server server;
    server.setAnswer(halden::Operation::createQuestion, nlohmann::json(nullptr));
    // 400 bodies of 60 KB come to about 24 MB, well over the limit.
    const std::string body(60 * 1024, 'x');
    sendAll(server, 400, [&](int) {
        kits::HttpRequest request{.method = "POST", .url = server.endpointUrl() + "requests/questions", .body = body};
        request.headers.add("Content-Type", "application/json");
        return request;
    });
    EXPECT_LE(server.recordedBytes(), loopback::Server::maxRecordedBytes);
    EXPECT_FALSE(server.received(halden::Operation::createQuestion).empty()) << "the latest requests are kept";
}

TEST(LoopbackServerRecordsTest, AServerAskedToKeepNoRecordsKeepsNone) {
    loopback::Server server({.recordRequests = false});
    server.setAnswer(halden::Operation::createQuestion, nlohmann::json(nullptr));
    // Even numbers ask for unknown paths and odd ones post to an operation, so both kinds of
    // record are tried, 25 times each.
    sendAll(server, 50, [&](int i) {
        return i % 2 == 0 ? kits::HttpRequest{.method = "GET", .url = server.endpointUrl() + "unknown/" + std::to_string(i)}
                          : kits::HttpRequest{.method = "POST", .url = server.endpointUrl() + "requests/questions",
                                                .body = "{}"};
    });
    EXPECT_EQ(server.recordedBytes(), 0u);
    EXPECT_EQ(server.receivedCount(), 0u);
    // Path 0 belongs to the first request made, so a zero count shows that it was answered without
    // being recorded.
    EXPECT_EQ(server.pageRequestCount("/api/unknown/0"), 0u);
}

}  // namespace
