#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "Halden/NetworkRequestable.h"
#include "Halden/NetworkServiceError.h"
#include "Halden/Route.h"
#include "platform/core/Clock.h"

// Stands in for the server behind the real gateways: records each request and answers it `delay` later on the
// main run loop (virtual time in tests), with the answer set for its operation, else the next queued answer,
// else the error "no answer". Disposing a request before its answer drops the answer, as the network does.
class FakeNetwork final : public halden::NetworkRequestable {
public:
    using Answer = std::variant<corvel::Json, halden::NetworkServiceError>;

    static std::shared_ptr<FakeNetwork> create();

    // Every request of `operation` gets `answer` from now on.
    void answer(halden::Operation operation, Answer answer);
    // The requests of `operation` sent so far, oldest first.
    std::vector<halden::Endpoint> callsOf(halden::Operation operation) const;

    rx::Single<corvel::Json> request(halden::Endpoint endpoint) override;
    // Files are not served: the completion is never called.
    rx::Disposable download(const halden::FileAPI& target, std::function<void(halden::RawResponse)> completion) override;

    platform::Duration delay = std::chrono::milliseconds(100);
    std::vector<halden::Endpoint> calls;
    // Answers in turn to the requests of operations that have no answer set.
    std::deque<Answer> answers;

protected:
    FakeNetwork() = default;

private:
    std::map<halden::Operation, Answer> answersByOperation_;
};
