#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/Json.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

namespace halden {

// The gateways' readings of a JSON answer. A reading failure fails the operation with the text case, naming the key.

template <corvel::MappedRecord T>
rx::Single<T> readRecord(const corvel::Json& json) {
    if (!json.is_object()) {
        return rx::Single<T>::error(NetworkServiceError::text("Expected a JSON object, found " + corvel::describeJson(json)));
    }
    corvel::MappingResult<T> read = T::fromJson(json);
    if (!read) return rx::Single<T>::error(NetworkServiceError::text(read.failure().description()));
    return rx::Single<T>::just(std::move(read).value());
}

template <corvel::MappedRecord T>
rx::Single<T> recordAnswer(const rx::Single<corvel::Json>& answer) {
    return answer.flatMap([](const corvel::Json& json) { return readRecord<T>(json); });
}

// An empty answer or null gives none.
template <corvel::MappedRecord T>
rx::Single<std::optional<T>> optionalRecordAnswer(const rx::Single<corvel::Json>& answer) {
    return answer.flatMap([](const corvel::Json& json) {
        // A shared empty value: building a new one here trips a false uninitialised-use warning of GCC 12.
        static const std::optional<T> none;
        if (json.is_null()) return rx::Single<std::optional<T>>::just(none);
        return readRecord<T>(json).map([](const T& record) { return std::optional<T>(record); });
    });
}

// A JSON array whose every element reads.
template <corvel::MappedRecord T>
rx::Single<std::vector<T>> listAnswer(const rx::Single<corvel::Json>& answer) {
    return answer.flatMap([](const corvel::Json& json) {
        using Answer = rx::Single<std::vector<T>>;
        if (!json.is_array()) {
            return Answer::error(NetworkServiceError::text("Expected a JSON array, found " + corvel::describeJson(json)));
        }
        std::vector<T> records;
        records.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            const corvel::Json& element = json[i];
            if (!element.is_object()) {
                return Answer::error(NetworkServiceError::text("[" + std::to_string(i) + "]: expected a JSON object"));
            }
            corvel::MappingResult<T> read = T::fromJson(element);
            if (!read) {
                return Answer::error(NetworkServiceError::text("[" + std::to_string(i) + "]: " + read.failure().description()));
            }
            records.push_back(std::move(read).value());
        }
        return Answer::just(std::move(records));
    });
}

// Whatever the answer holds, only its success counts.
inline rx::Completable noValueAnswer(const rx::Single<corvel::Json>& answer) { return answer.asCompletable(); }

}  // namespace halden
