#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace loopback {

// What a route answers.
struct Answer {
    int status = 200;
    std::string body{};
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string contentType = "application/json";

    static Answer json(const nlohmann::json& body, int status = 200);
    // {"message": message} with `status`: the error form the client reads its text from.
    static Answer error(int status, const std::string& message);
};

}  // namespace loopback
