#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "server/Answer.h"
#include "server/store/Context.h"
#include "server/store/Database.h"
#include "server/store/DemoData.h"
#include "server/store/Secrets.h"
#include "server/store/StoreRequest.h"

namespace loopback {

// A one-time code as it was delivered: to whom (a phone or an e-mail address), for what, and the code.
struct OutboxMessage {
    std::string recipient;
    std::string purpose;
    std::string code;
};

// The back end's state: one SQLite file in a data folder, with the documents and images beside it, created and
// seeded with the demo data on first use; everything in the folder is its owner's alone. Safe to call from the
// server's worker threads: requests run one at a time, each in one transaction that a refusal rolls back whole,
// except for the derivation of a password, which runs outside while other requests go on.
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
        // How a password digest is derived with a salt: PBKDF2 unless a test stands in to count or hold it up.
        std::function<Bytes(std::string_view password, const Bytes& salt)> passwordHash = loopback::passwordHash;
    };

    // Larger bodies are refused with 413.
    static constexpr std::size_t maxBodySize = 64 * 1024;

    explicit Store(Options options);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The host ("127.0.0.1:port") the addresses the store hands out point at.
    void setHost(std::string host);

    Answer answer(const StoreRequest& request);
    // Answers `request` as answer() would, lets `inspect` read the store with the request's changes in place, then
    // undoes them and sends no code: for fuzzing, where every input starts from the same store.
    Answer tryAnswer(const StoreRequest& request, const std::function<void(Database&)>& inspect);
    // A document or image under the web files path, whole; `relativePath` is what follows "/api/files/web/". A
    // document of an order goes only to its customer, named by the access token in `authorization` ("Bearer …").
    Answer webFile(std::string_view relativePath, std::string_view authorization = {});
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
    // The server's secret that one-time codes are kept keyed with.
    std::filesystem::path secretPath() const { return folder_ / "secret.key"; }
    // Whether the store was seeded when it was opened (a new or reset folder).
    bool seededOnOpen() const { return seeded_; }

private:
    // One run of a request's handler in its transaction: its answer and the codes it sends, or the password it
    // needs derived before it can answer.
    struct Run {
        Answer answer;
        std::vector<OutboxMessage> outbox;
        std::optional<DerivationNeeded> derivation;
    };
    Run run(const StoreRequest& request, const std::optional<DerivedPassword>& derived);
    std::int64_t now() const;
    void deliver(const OutboxMessage& message);

    std::filesystem::path folder_;
    Options options_;
    std::shared_ptr<platform::WallClock> clock_;
    mutable std::mutex mutex_;
    std::unique_ptr<Database> db_;
    Bytes codeKey_;
    std::string host_;
    // The latest codes only, so that a long-running server does not grow without bound.
    std::deque<OutboxMessage> outbox_;
    bool seeded_ = false;
};

}  // namespace loopback
