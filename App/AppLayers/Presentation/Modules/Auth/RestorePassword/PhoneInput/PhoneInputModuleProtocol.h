#pragma once

#include <string>
#include <utility>
#include <variant>

#include "Corvel/Auth/Credentials.h"
#include "Corvel/Auth/SessionInfo.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// Where a password restore was started from: the profile (the account's phone, shown and sent unchanged) or the
// login screen (the customer types the phone).
struct RestorePasswordContext {
    struct Profile {
        std::string phone;
        bool operator==(const Profile&) const = default;
    };
    struct Auth {
        bool operator==(const Auth&) const = default;
    };
    std::variant<Profile, Auth> value = Auth{};

    static RestorePasswordContext profile(std::string phone) { return {Profile{std::move(phone)}}; }
    static RestorePasswordContext auth() { return {Auth{}}; }
    bool isProfile() const { return std::holds_alternative<Profile>(value); }
    bool operator==(const RestorePasswordContext&) const = default;
};

// What the restore flow sees of the phone step.
class PhoneInputModuleProtocol {
public:
    struct ModuleInput {
        // The new password's digest, sent once by the flow before the step is shown.
        rx::PublishRelay<std::string> password;
        rx::BehaviorRelay<RestorePasswordContext> context{RestorePasswordContext::auth()};
    };
    struct ModuleOutput {
        // The restore started on the server: the credentials sent and the server's answer.
        rx::PublishRelay<std::pair<corvel::Credentials, corvel::SessionInfo>> done;
        rx::PublishRelay<rx::Unit> cancel;
    };

    virtual ~PhoneInputModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
