#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace rx {

// Anything that a stream can fail with: a class with `std::string description() const`, or an exception type.
template <class E>
concept Describable = std::copy_constructible<E> && (requires(const E& e) {
    { e.description() } -> std::convertible_to<std::string>;
} || std::derived_from<E, std::exception>);

// The failure that travels through a stream. It keeps the original error object, shared and immutable, so that
// copying it is cheap and a handler can ask for its type: `if (auto* e = error.as<NetworkServiceError>())`.
class Error {
public:
    template <class E>
        requires(!std::same_as<std::decay_t<E>, Error> && Describable<std::decay_t<E>>)
    Error(E&& error)  // NOLINT(google-explicit-constructor): any error converts, as in `observer.onError(e)`
        : holder_(std::make_shared<const Model<std::decay_t<E>>>(std::forward<E>(error))) {}

    // The error object when it has exactly the type E, otherwise nullptr.
    template <class E>
    const E* as() const noexcept {
        return holder_->type() == typeid(E) ? static_cast<const E*>(holder_->value()) : nullptr;
    }
    template <class E>
    bool is() const noexcept {
        return as<E>() != nullptr;
    }

    std::string description() const { return holder_->description(); }
    const std::type_info& type() const noexcept { return holder_->type(); }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual std::string description() const = 0;
        virtual const std::type_info& type() const noexcept = 0;
        virtual const void* value() const noexcept = 0;
    };

    template <class E>
    struct Model final : Holder {
        explicit Model(E e) : error(std::move(e)) {}
        std::string description() const override {
            if constexpr (requires { error.description(); })
                return std::string(error.description());
            else
                return error.what();
        }
        const std::type_info& type() const noexcept override { return typeid(E); }
        const void* value() const noexcept override { return &error; }
        E error;
    };

    std::shared_ptr<const Holder> holder_;
};

// The failures that the streams themselves produce.
struct SequenceError {
    enum class Kind { noElements, moreThanOneElement };
    Kind kind;

    std::string description() const;
    friend bool operator==(const SequenceError&, const SequenceError&) = default;
};

}  // namespace rx
