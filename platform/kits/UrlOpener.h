#pragma once

#include <functional>
#include <string>

namespace kits {

// The application's way to hand an address to whatever handles its scheme ("tel://", "https://").
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual bool canOpenUrl(const std::string& url) const = 0;
    // `completion` learns whether a handler took the address.
    virtual void open(const std::string& url, std::function<void(bool)> completion) = 0;
};

}  // namespace kits
