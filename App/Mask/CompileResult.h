#pragma once

#include <utility>
#include <variant>

#include "platform/core/Fatal.h"

// Why a mask format was refused. Formats are checked once, when a mask is built.
enum class CompilerError { wrongFormat };

// What building from a mask format gives: the built thing, or the reason the format was refused. Asking a
// refused result for its value, or a built one for its error, is a programming error.
template <class T>
class CompileResult {
public:
    CompileResult(T value) : outcome_(std::move(value)) {}
    CompileResult(CompilerError error) : outcome_(error) {}

    bool hasValue() const { return std::holds_alternative<T>(outcome_); }
    explicit operator bool() const { return hasValue(); }

    const T& value() const& {
        if (!hasValue()) platform::fatal("CompileResult: no value, the format was refused");
        return std::get<T>(outcome_);
    }
    T value() && {
        if (!hasValue()) platform::fatal("CompileResult: no value, the format was refused");
        return std::get<T>(std::move(outcome_));
    }
    CompilerError error() const {
        if (hasValue()) platform::fatal("CompileResult: no error, the format was built");
        return std::get<CompilerError>(outcome_);
    }

private:
    std::variant<T, CompilerError> outcome_;
};
