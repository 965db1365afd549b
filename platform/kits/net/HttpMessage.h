#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kits {

// Header fields in arrival order; names compare without regard to letter case, as HTTP defines them.
class HttpHeaders {
public:
    void add(std::string name, std::string value);
    // The first value under `name`, or none.
    std::optional<std::string> value(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    void clear() { fields_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

struct HttpRequest {
    std::string method{};
    std::string url{};
    HttpHeaders headers{};
    std::string body{};
    // A large transfer (a file chunk): no total time limit, only one on time without progress, so that a slow
    // but working link still finishes it.
    bool large = false;
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers{};
    std::string body{};
};

}  // namespace kits
