#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/core/RunLoop.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

// Gateway answers as the network service gives them: on a later turn of the main run loop, and not at all once
// the subscription is disposed.
template <class T>
rx::Single<T> answerLater(std::variant<T, rx::Error> result) {
    return rx::Single<T>::create([result = std::move(result)](rx::SingleObserver<T> observer) {
        auto cancelled = std::make_shared<bool>(false);
        platform::RunLoop::main().post([observer, result, cancelled] {
            if (*cancelled) return;
            if (const T* value = std::get_if<T>(&result))
                observer.onSuccess(*value);
            else
                observer.onError(std::get<rx::Error>(result));
        });
        return rx::Disposable([cancelled] { *cancelled = true; });
    });
}

inline rx::Completable completeLater() { return answerLater<rx::Unit>(rx::Unit{}).asCompletable(); }
inline rx::Completable failLater(rx::Error error) { return answerLater<rx::Unit>(std::move(error)).asCompletable(); }

// What a subscription to a single-result stream saw.
struct Outcome {
    bool completed = false;
    // The failure's description; empty without one.
    std::string error;
};
