#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
