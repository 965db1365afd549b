/*
 * Keeps one row per key in failed_tries with its count of wrong tries, and turns that count into a
 * pause that grows. A caller asks secondsClosed first and, while it is above 0, answers with
 * tooManyTries or throws through refuseTooManyTries. countFailure only records: called on a closed
 * key, it still raises the count and sets a new closing time. All times are seconds on the clock
 * of context.now.
 */
#include "server/store/FailedTries.h"

#include <algorithm>

namespace loopback {
namespace {

// Doubling stops once the longest pause is reached, so a large count neither loops long nor
// overflows. With 5 free failures, 60 first and 3600 longest: 4 failures give 0, 5 give 60, 6 give
// 120, 10 give 1920, and 11 give 3840, cut to 3600.
std::int64_t pauseAfter(const TryRule& rule, std::int64_t failures) {
    if (failures < rule.freeFailures) return 0;
    std::int64_t pause = rule.firstPause;
    for (std::int64_t doubled = rule.freeFailures; doubled < failures && pause < rule.longestPause; ++doubled) pause *= 2;
    return std::min(pause, rule.longestPause);
}

// A row past its forget_at counts as no failures, even while it still lies in the table.
std::int64_t failuresOf(Context& context, const std::string& key) {
    Statement row(context.db, "SELECT failures FROM failed_tries WHERE key = ? AND forget_at > ?");
    row.bind(1, key).bind(2, context.now);
    return row.step() ? row.integer(0) : 0;
}

void store(Context& context, const TryRule& rule, const std::string& key, std::int64_t failures) {
    // A closing time of 0 lies in the past, so secondsClosed reads it as open.
    const std::int64_t closedUntil = failures >= rule.freeFailures ? context.now + pauseAfter(rule, failures) : 0;
    Statement write(context.db,
                    "INSERT INTO failed_tries (key, failures, closed_until, forget_at) VALUES (?1, ?2, ?3, ?4) "
                    "ON CONFLICT (key) DO UPDATE SET failures = ?2, closed_until = ?3, forget_at = ?4");
    write.bind(1, key).bind(2, failures).bind(3, closedUntil);
    // The row must outlive its own pause: if it were forgotten sooner, its deletion would open the
    // key early.
    write.bind(4, std::max(closedUntil, context.now + rule.forgetAfter)).run();
}

}  // namespace

// Rounded up: a person who waits as long as told is let in.
std::string waitText(std::int64_t seconds) {
    constexpr std::int64_t minute = 60;
    constexpr std::int64_t hour = 60 * minute;
    if (seconds < minute) return std::to_string(seconds) + " сек.";
    // Adding 59 before the division rounds up: 60 seconds give 1, 61 give 2.
    if (seconds < hour) return std::to_string((seconds + minute - 1) / minute) + " мин.";
    return std::to_string((seconds + hour - 1) / hour) + " ч.";
}

std::int64_t secondsClosed(Context& context, const std::string& key) {
    Statement row(context.db, "SELECT closed_until FROM failed_tries WHERE key = ?");
    row.bind(1, key);
    return row.step() ? std::max<std::int64_t>(0, row.integer(0) - context.now) : 0;
}

void countFailure(Context& context, const TryRule& rule, const std::string& key) {
    // Clears expired rows of all keys, not just this one, so the table does not grow with keys
    // that are never tried again.
    Statement forgotten(context.db, "DELETE FROM failed_tries WHERE forget_at <= ?");
    forgotten.bind(1, context.now).run();
    store(context, rule, key, failuresOf(context, key) + 1);
}

// The min can only bring the closing time forward, so a key that is already open stays open. A row
// whose count falls to 0 is removed.
void uncountFailure(Context& context, const std::string& key) {
    // The try passed while the key was open, so whatever closed it since was this try's own count.
    Statement take(context.db,
                   "UPDATE failed_tries SET failures = failures - 1, closed_until = min(closed_until, ?) WHERE key = ?");
    take.bind(1, context.now).bind(2, key).run();
    Statement none(context.db, "DELETE FROM failed_tries WHERE key = ? AND failures <= 0");
    none.bind(1, key).run();
}

void forgetFailures(Context& context, const std::string& key) {
    Statement forget(context.db, "DELETE FROM failed_tries WHERE key = ?");
    forget.bind(1, key).run();
}

Answer tooManyTries(std::string_view textBeforeWait, std::int64_t seconds) {
    Answer answer = Answer::error(429, std::string(textBeforeWait) + " " + waitText(seconds));
    answer.headers.emplace_back("Retry-After", std::to_string(seconds));
    return answer;
}

void refuseTooManyTries(std::string_view textBeforeWait, std::int64_t seconds) {
    throw ApiError{.status = 429,
                   .message = std::string(textBeforeWait) + " " + waitText(seconds),
                   .headers = {{"Retry-After", std::to_string(seconds)}}};
}

}  // namespace loopback
