/*
 * Plays the network from prepared answers: request records the call and picks its answer at once,
 * while the delay starts only when the returned single is subscribed.
 */
#include "App/TestSupport/FakeNetwork.h"

#include "platform/core/RunLoop.h"

std::shared_ptr<FakeNetwork> FakeNetwork::create() { return std::shared_ptr<FakeNetwork>(new FakeNetwork()); }

// A second call for the same operation replaces the earlier answer.
void FakeNetwork::answer(halden::Operation operation, Answer answer) {
    answersByOperation_.insert_or_assign(operation, std::move(answer));
}

std::vector<halden::Endpoint> FakeNetwork::callsOf(halden::Operation operation) const {
    std::vector<halden::Endpoint> matching;
    for (const auto& call : calls) {
        if (call.operation == operation) matching.push_back(call);
    }
    return matching;
}

rx::Single<corvel::Json> FakeNetwork::request(halden::Endpoint endpoint) {
    // Stands unless a source below has something; an answer set for the operation leaves the queue
    // untouched.
    Answer answer = halden::NetworkServiceError::text("no answer");
    if (const auto set = answersByOperation_.find(endpoint.operation); set != answersByOperation_.end()) {
        answer = set->second;
    } else if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    calls.push_back(std::move(endpoint));
    // Answer and delay are captured by value, so later changes affect later requests only, and
    // subscribing again repeats this answer without taking another from the queue.
    return rx::Single<corvel::Json>::create([answer, delay = delay](rx::SingleObserver<corvel::Json> observer) {
        auto timer = platform::RunLoop::main().postAfter(delay, [answer, observer] {
            if (const auto* json = std::get_if<corvel::Json>(&answer)) return observer.onSuccess(*json);
            observer.onError(std::get<halden::NetworkServiceError>(answer));
        });
        return rx::Disposable([timer]() mutable { timer.cancel(); });
    });
}

rx::Disposable FakeNetwork::download(const halden::FileAPI&, std::function<void(halden::RawResponse)>) {
    return rx::Disposable();
}
