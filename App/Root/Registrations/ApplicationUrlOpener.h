#pragma once

#include <memory>

#include "platform/kits/UrlOpener.h"

// Hands addresses to the running application, which knows the handlers of their schemes.
class ApplicationUrlOpener final : public kits::UrlOpener {
public:
    static std::shared_ptr<ApplicationUrlOpener> create() {
        return std::shared_ptr<ApplicationUrlOpener>(new ApplicationUrlOpener());
    }

    bool canOpenUrl(const std::string& url) const override;
    void open(const std::string& url, std::function<void(bool)> completion) override;

protected:
    ApplicationUrlOpener() = default;
};
