#pragma once

#include <string>
#include <variant>

// The app's own error, raised where a service has no server error to pass on.
class CommonError {
public:
    struct Message {
        std::string text;
        friend bool operator==(const Message&, const Message&) = default;
    };
    // The object that should have answered was released before the answer.
    struct NoSelf {
        friend bool operator==(NoSelf, NoSelf) = default;
    };

    static CommonError message(std::string text) { return CommonError(Message{std::move(text)}); }
    static CommonError noSelf() { return CommonError(NoSelf{}); }

    const std::variant<Message, NoSelf>& value() const { return value_; }
    // What the alerts show: the message's text, or "Self is deinitialized".
    std::string description() const;

    friend bool operator==(const CommonError&, const CommonError&) = default;

private:
    explicit CommonError(std::variant<Message, NoSelf> value) : value_(std::move(value)) {}

    std::variant<Message, NoSelf> value_;
};
