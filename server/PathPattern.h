#pragma once

#include <memory>
#include <regex>
#include <string>

namespace loopback {

// A route's path pattern as the HTTP library reads it (a regular expression), for the server to match a request
// again that the library refused before routing it.
class PathPattern {
public:
    explicit PathPattern(const std::string& pattern);
    ~PathPattern();
    PathPattern(PathPattern&&) noexcept;
    PathPattern& operator=(PathPattern&&) noexcept;

    // Whether the whole of `path` matches; fills `matches` as the library does for the route's handler.
    bool match(const std::string& path, std::smatch& matches) const;

private:
    std::unique_ptr<std::regex> regex_;
};

}  // namespace loopback
