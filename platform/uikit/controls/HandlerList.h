#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace uikit {

// Handlers called in the order they were added. Adding or removing during a call is safe: a handler removed
// during a call is not called afterwards, and one added during a call waits for the next.
template <typename... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token add(Handler handler) {
        const Token token = ++lastToken_;
        entries_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    void remove(Token token) {
        std::erase_if(entries_, [token](const Entry& entry) { return entry.token == token; });
    }

    bool empty() const { return entries_.empty(); }

    void call(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            const bool present = std::any_of(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.token == entry.token; });
            if (present) (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
};

}  // namespace uikit
