#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kits/UrlOpener.h"

// Phone calls from the contacts and feedback screens. Called on the main thread.
class OvroService {
public:
    struct Dependencies {
        std::shared_ptr<kits::UrlOpener> application;
    };

    static std::shared_ptr<OvroService> create(Dependencies dp) {
        return std::shared_ptr<OvroService>(new OvroService(std::move(dp)));
    }

    // Dials the digits and "+" signs of `phone` through a "tel://" address, when the application can open it.
    void call(std::string_view phone) const;

    // "tel://" and every decimal digit and "+" of `phone`, in order; none when that is no valid address.
    static std::optional<std::string> phoneUrl(std::string_view phone);

    const Dependencies dp;

protected:
    explicit OvroService(Dependencies dp) : dp(std::move(dp)) {}
};
