/*
 * Compiles a route's pattern once and matches whole paths against it; the matches point into the
 * path, which must outlive them.
 */
#include "server/PathPattern.h"

namespace loopback {

PathPattern::PathPattern(const std::string& pattern) : regex_(std::make_unique<std::regex>(pattern)) {}
PathPattern::~PathPattern() = default;
PathPattern::PathPattern(PathPattern&&) noexcept = default;
PathPattern& PathPattern::operator=(PathPattern&&) noexcept = default;

bool PathPattern::match(const std::string& path, std::smatch& matches) const {
    return std::regex_match(path, matches, *regex_);
}

}  // namespace loopback
