#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/Answer.h"
#include "server/store/Context.h"

namespace loopback {

// How often something guessable (a password, a one-time code) may be tried wrongly under one key (a login, an
// address, an account, a code's recipient): the first `freeFailures` failures cost nothing; the failure that
// reaches that number closes the key for `firstPause` seconds, and each failure after it for twice as long as the
// one before, up to `longestPause`. A key is forgotten `forgetAfter` seconds after its last failure.
struct TryRule {
    int freeFailures;
    std::int64_t firstPause;
    std::int64_t longestPause;
    std::int64_t forgetAfter;
};

inline constexpr TryRule signInsPerLogin{.freeFailures = 5, .firstPause = 60, .longestPause = 60 * 60, .forgetAfter = 24 * 60 * 60};
inline constexpr TryRule signInsPerAddress{.freeFailures = 20, .firstPause = 60, .longestPause = 60 * 60, .forgetAfter = 24 * 60 * 60};
// A code has only 9,000 values: past the first pauses, one guess a day at most. Forgotten only after a month, so
// that waiting for the free failures to come back is slower than that.
inline constexpr TryRule codesPerAccount{.freeFailures = 5, .firstPause = 60, .longestPause = 24 * 60 * 60, .forgetAfter = 30 * 24 * 60 * 60};

// Seconds until `key` may be tried again; 0 when it may be tried now.
std::int64_t secondsClosed(Context& context, const std::string& key);
void countFailure(Context& context, const TryRule& rule, const std::string& key);
// Takes back one failure counted before the outcome of its try was known, once the try turned out right.
void uncountFailure(Context& context, const std::string& key);
void forgetFailures(Context& context, const std::string& key);

// How long to wait, for the person to read: "45 сек.", "2 мин.", "1 ч.".
std::string waitText(std::int64_t seconds);

// "429 Too Many Requests" with Retry-After: the text and then how long to wait ("… через 2 мин."), for the
// person to read.
Answer tooManyTries(std::string_view textBeforeWait, std::int64_t seconds);
// The same as a refusal.
[[noreturn]] void refuseTooManyTries(std::string_view textBeforeWait, std::int64_t seconds);

}  // namespace loopback
