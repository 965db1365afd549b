#pragma once

#include <utility>
#include <variant>

#include "Corvel/Common/MappingFailure.h"

namespace corvel {

// The whole record or the failure that stopped its reading; never part of a record.
template <class T>
class MappingResult {
public:
    MappingResult(T value) : state_(std::move(value)) {}                   // NOLINT(google-explicit-constructor)
    MappingResult(MappingFailure failure) : state_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Only when !ok().
    const MappingFailure& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, MappingFailure> state_;
};

}  // namespace corvel
