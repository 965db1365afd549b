#pragma once

#include <chrono>
#include <deque>
#include <vector>

#include "Halden/NetworkRequestable.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/RunLoop.h"

// Stands in for the server behind real gateways: records each call and answers it, 100 ms later on the main run
// loop, with the next queued JSON or error.
class FakeNetwork final : public halden::NetworkRequestable {
public:
    std::vector<halden::Endpoint> calls;
    std::deque<std::variant<corvel::Json, halden::NetworkServiceError>> answers;

    rx::Single<corvel::Json> request(halden::Endpoint endpoint) override {
        calls.push_back(std::move(endpoint));
        auto answer = answers.empty() ? decltype(answers)::value_type(halden::NetworkServiceError::text("no answer"))
                                      : answers.front();
        if (!answers.empty()) answers.pop_front();
        return rx::Single<corvel::Json>::create([answer](rx::SingleObserver<corvel::Json> observer) {
            auto timer = platform::RunLoop::main().postAfter(std::chrono::milliseconds(100), [answer, observer] {
                if (const auto* json = std::get_if<corvel::Json>(&answer)) return observer.onSuccess(*json);
                observer.onError(std::get<halden::NetworkServiceError>(answer));
            });
            return rx::Disposable([timer]() mutable { timer.cancel(); });
        });
    }

    rx::Disposable download(const halden::FileAPI&, std::function<void(halden::RawResponse)>) override {
        return rx::Disposable();
    }
};
