#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "server/Answer.h"
#include "server/store/Database.h"
#include "server/store/DemoData.h"
#include "server/store/StoreRequest.h"

namespace loopback {

// A one-time code as it was delivered: to whom (a phone or an e-mail address), for what, and the code.
struct OutboxMessage {
    std::string recipient;
    std::string purpose;
    std::string code;
};

// The back end's state: one SQLite file in a data folder, with the documents and images beside it, created and
// seeded with the demo data on first use. Safe to call from the server's worker threads: requests run one at a
// time, each in one transaction that a refusal rolls back whole.
class Store {
public:
    struct Options {
        std::filesystem::path folder;
        std::uint64_t seed = 1;
        DemoSize size = DemoSize::full;
        // Starts from an empty folder: the database, the files and the outbox are removed first.
        bool reset = false;
        std::chrono::seconds accessTokenLifetime{15 * 60};
        std::chrono::seconds refreshTokenLifetime{30 * 24 * 60 * 60};
        // The system's when none.
        std::shared_ptr<platform::WallClock> clock{};
    };

    // Larger bodies are refused with 413.
    static constexpr std::size_t maxBodySize = 64 * 1024;

    explicit Store(Options options);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The host ("127.0.0.1:port") the addresses the store hands out point at.
    void setHost(std::string host);

    Answer answer(const StoreRequest& request);
    // A document or image under the web files path, whole; `relativePath` is what follows "/api/files/web/".
    Answer webFile(std::string_view relativePath);
    // The payment page of a payment, or with `action` "pay" or "cancel" the redirect to the matching return
    // address, recording the outcome.
    Answer paymentPage(std::string_view paymentId, std::string_view action);

    // Every code delivered since the store was opened, oldest first.
    std::vector<OutboxMessage> outbox() const;
    // The latest code delivered to `recipient`; empty when none.
    std::string lastCode(std::string_view recipient) const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path databasePath() const { return folder_ / "vedra.sqlite"; }
    std::filesystem::path webFolder() const { return folder_ / "files" / "web"; }
    std::filesystem::path outboxPath() const { return folder_ / "outbox.txt"; }
    // Whether the store was seeded when it was opened (a new or reset folder).
    bool seededOnOpen() const { return seeded_; }

private:
    std::int64_t now() const;
    void deliver(const std::string& recipient, const std::string& purpose, const std::string& code);

    std::filesystem::path folder_;
    Options options_;
    std::shared_ptr<platform::WallClock> clock_;
    mutable std::mutex mutex_;
    std::unique_ptr<Database> db_;
    std::string host_;
    std::vector<OutboxMessage> outbox_;
    bool seeded_ = false;
};

}  // namespace loopback
