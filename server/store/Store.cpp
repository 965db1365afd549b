/*
 * Answers requests against one SQLite database, running each request's handler in a transaction
 * under a mutex. run picks the handler from a table, turns thrown refusals and faults into answers
 * after the rollback, and collects the codes that answer() delivers once the changes are
 * committed. When a handler needs a password derived, run commits and reports it; answer() derives
 * the hash with the mutex released and runs the handler again from the start. webFile and
 * paymentPage open transactions of their own under the same mutex, which also guards the host and
 * the outbox. run and deliver take no lock and rely on their caller's.
 */
#include "server/store/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/Fatal.h"
#include "server/store/Context.h"
#include "server/store/Handlers.h"
#include "server/store/PrivateFiles.h"
#include "server/store/Schema.h"

namespace loopback {
namespace {

using Handler = Answer (*)(Context&);
using enum halden::Operation;

// In the order of the route table, which the static_assert below holds it to.
constexpr std::array<std::pair<halden::Operation, Handler>, 45> handlerTable{{
    {authorize, handlers::authorize},
    {startRegistration, handlers::startRegistration},
    {endRegistration, handlers::endRegistration},
    {startRestorePassword, handlers::startRestorePassword},
    {endRestorePassword, handlers::endRestorePassword},
    {updateAccessTokens, handlers::updateAccessTokens},
    {getAccountData, handlers::getAccountData},
    {saveAccountData, handlers::saveAccountData},
    {accountSettings, handlers::accountSettings},
    {getContracts, handlers::getContracts},
    {blockAccount, handlers::blockAccount},
    {getAccountOffices, handlers::getAccountOffices},
    {startChangingAccountEmail, handlers::startChangingAccountEmail},
    {endChangingAccountEmail, handlers::endChangingAccountEmail},
    {getGlobalSetting, handlers::getGlobalSetting},
    {getContacts, handlers::getContacts},
    {pdaText, handlers::pdaText},
    {getCountry, handlers::getCountry},
    {getCart, handlers::getCart},
    {addCartItem, handlers::addCartItem},
    {removeCartItem, handlers::removeCartItem},
    {categoriesWithParams, handlers::categoriesWithParams},
    {categoriesOfParent, handlers::categoriesOfParent},
    {getProducts, handlers::getProducts},
    {getProductInfo, handlers::getProductInfo},
    {promotions, handlers::promotions},
    {favorites, handlers::favorites},
    {addToFavorites, handlers::addToFavorites},
    {removeFromFavorites, handlers::removeFromFavorites},
    {favoritesProductsIds, handlers::favoritesProductsIds},
    {getFilters, handlers::getFilters},
    {userFilters, handlers::userFilters},
    {createUserFilter, handlers::createUserFilter},
    {updateUserFilter, handlers::updateUserFilter},
    {deleteUserFilter, handlers::deleteUserFilter},
    {getRequests, handlers::getRequests},
    {getRequestOffices, handlers::getRequestOffices},
    {createRequest, handlers::createRequest},
    {repeatRequest, handlers::repeatRequest},
    {createQuestion, handlers::createQuestion},
    {sendRateRequest, handlers::sendRateRequest},
    {getFilterAccounts, handlers::getFilterAccounts},
    {initPayment, handlers::initPayment},
    {transactions, handlers::transactions},
    {downloadFile, handlers::downloadFile},
}};

// run indexes the table by the operation's number without looking at the first member of the pair,
// so a row out of place would send requests to the wrong handler. A row left out also fails here:
// the array's last element would then be zero-initialized, and its operation 0 would not equal its
// index.
static_assert([] {
    for (std::size_t i = 0; i < handlerTable.size(); ++i) {
        if (static_cast<std::size_t>(handlerTable[i].first) != i) return false;
    }
    return true;
}(), "one handler per operation, in the order of the route table");

constexpr std::size_t maxOutbox = 1'000;

// Rolls back unless committed: a refusal or a thrown fault leaves the store as it was. Inside a transaction
// already open (tryAnswer's), it is a savepoint of it.
class Transaction {
public:
    // SQLite's autocommit flag is 0 while a transaction is open. BEGIN cannot be nested, so in
    // that case a savepoint is opened instead. BEGIN IMMEDIATE takes the write lock at once rather
    // than at the first write.
    explicit Transaction(Database& db) : db_(db), nested_(sqlite3_get_autocommit(db.handle()) == 0) {
        db_.execute(nested_ ? "SAVEPOINT request" : "BEGIN IMMEDIATE");
    }
    ~Transaction() {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE has to follow
        // to close it.
        if (!committed_) db_.execute(nested_ ? "ROLLBACK TO request; RELEASE request" : "ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.execute(nested_ ? "RELEASE request" : "COMMIT");
        // Set after the statement has run, so if COMMIT throws, the destructor still rolls back.
        committed_ = true;
    }

private:
    Database& db_;
    bool nested_;
    bool committed_ = false;
};

// Binary mode keeps images and PDFs byte for byte. A file that cannot be opened gives an empty
// string, not an error, so webFile checks for the file beforehand.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Accepts a path made of plain names joined by single slashes, judged by its text without touching
// the disk. "a/b.png" passes; "/a", "a//b", "a/../b" and "a\b" do not.
bool safeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // size, finds an empty part and refuses. For "a/b" the last part ends at 3, start becomes 4
    // and the loop stops.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Endings are matched by exact case, and whatever is not listed is sent as plain text: "a.PNG" and
// "a.jpeg" both come out as text/plain.
std::string contentTypeOf(std::string_view path) {
    if (path.ends_with(".png")) return "image/png";
    if (path.ends_with(".jpg")) return "image/jpeg";
    if (path.ends_with(".pdf")) return "application/pdf";
    if (path.ends_with(".html")) return "text/html; charset=utf-8";
    return "text/plain; charset=utf-8";
}

// Works character by character, so the "&" of a replacement is not escaped again: "a<b" becomes
// "a&lt;b". Single quotes pass unchanged, so the result fits element text and double-quoted
// attributes, not single-quoted ones.
std::string htmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// The order of the members matters here: folder_ is copied out of options before options is moved
// from, and clock_ reads options_, the member, since the parameter has been emptied by then.
Store::Store(Options options)
    : folder_(options.folder),
      options_(std::move(options)),
      clock_(options_.clock ? options_.clock : platform::WallClock::system()) {
    if (options_.reset) {
        std::error_code ignored;
        // The -wal and -shm files belong to the database file and have to go with it, or SQLite
        // could take a leftover journal for the new database's own. The error code keeps a failed
        // removal from throwing.
        for (const auto* name : {"vedra.sqlite", "vedra.sqlite-wal", "vedra.sqlite-shm", "outbox.txt", "secret.key"}) {
            std::filesystem::remove(folder_ / name, ignored);
        }
        std::filesystem::remove_all(folder_ / "files", ignored);
    }
    // A folder the store makes is its owner's alone; one given that exists keeps its permissions, and what the
    // store keeps in it is made its owner's alone, including what an earlier version left readable by others.
    createPrivateFolders(folder_);
    for (const auto& path : {databasePath(), std::filesystem::path(databasePath().string() + "-wal"),
                             std::filesystem::path(databasePath().string() + "-shm"), outboxPath(), folder_ / "files"}) {
        makePrivate(path);
    }
    // SQLite gives its journal files the mode of the database file, which is made here first.
    if (!std::filesystem::exists(databasePath())) writePrivateFile(databasePath(), {});
    codeKey_ = privateSecret(secretPath(), 32);
    db_ = std::make_unique<Database>(databasePath());
    // A result of 0 from migrate is taken to mean a store with no data yet. Seeding is a single
    // transaction, so a fault midway keeps none of the demo data, and seeded_ is set once it is
    // committed.
    if (migrate(*db_) == 0) {
        Transaction transaction(*db_);
        seedDemoData(*db_, webFolder(), {.seed = options_.seed, .size = options_.size, .now = now()});
        transaction.commit();
        seeded_ = true;
    } else {
        // The app asks for the texts of its version, also from a folder whose demo data an earlier one seeded.
        addMissingTexts(*db_);
    }
}

void Store::setHost(std::string host) {
    // run reads host_ under the same mutex, so the host may be changed while requests are being
    // answered.
    std::lock_guard lock(mutex_);
    host_ = std::move(host);
}

std::int64_t Store::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_->currentDate().time_since_epoch()).count();
}

// The caller must hold mutex_. The message goes to the bounded list in memory and to the end of
// the outbox file as one line of tab-separated recipient, purpose and code. The list drops its
// oldest entry when the 1,001st arrives; the file is not trimmed here. The mode passed to open
// applies when the file is created, so fchmod covers a file that was already there.
void Store::deliver(const OutboxMessage& message) {
    outbox_.push_back(message);
    if (outbox_.size() > maxOutbox) outbox_.pop_front();
    // Readable by its owner only, like the messages it stands in for.
    const int fd = ::open(outboxPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) platform::fatal("Could not open the outbox " + outboxPath().string());
    ::fchmod(fd, 0600);
    const std::string line = message.recipient + "\t" + message.purpose + "\t" + message.code + "\n";
    // The line goes out in a single write, and a short count is treated as a failure, so a partly
    // written line stops the server instead of passing for a delivered code.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) platform::fatal("Could not write the outbox " + outboxPath().string());
}

// The caller must hold mutex_. What a handler does with a refusal decides what stays in the store:
// an error it returns is committed like any other answer, which is how checkCode's count of wrong
// codes lasts, while a thrown ApiError rolls everything back. If derivation is set in the result,
// the answer is not ready and the request must be run again with the derived password.
Store::Run Store::run(const StoreRequest& request, const std::optional<DerivedPassword>& derived) {
    if (request.body.size() > maxBodySize) {
        return {.answer = Answer::error(413, "The body is too large"), .outbox = {}, .derivation = std::nullopt};
    }
    Run run;
    Context context{.db = *db_,
                    .request = request,
                    .now = now(),
                    .accessTokenLifetime = options_.accessTokenLifetime,
                    .refreshTokenLifetime = options_.refreshTokenLifetime,
                    .origin = "https://" + host_,
                    .webFolder = webFolder(),
                    .codeKey = codeKey_,
                    .deliver = {},
                    .derived = derived};
    // Codes go out only once their session is committed.
    context.deliver = [&run](const std::string& recipient, const std::string& purpose, const std::string& code) {
        run.outbox.push_back({recipient, purpose, code});
    };
    try {
        Transaction transaction(*db_);
        // Done inside the transaction and before the handler, so a handler of an authorized route
        // finds accountId filled in, and a refusal thrown here ends the request without reaching
        // it.
        if (halden::routeFor(request.operation).authorized) context.accountId = handlers::signedInAccount(context);
        try {
            run.answer = handlerTable[static_cast<std::size_t>(request.operation)].second(context);
        } catch (DerivationNeeded& needed) {
            // What the run did before asking stands: a sign-in counts its try before its password is derived.
            run.derivation = std::move(needed);
            // The handler starts over once the password is derived, so codes collected by this
            // unfinished run must not go out as well.
            run.outbox.clear();
        }
        transaction.commit();
    } catch (const ApiError& error) {
        // The transaction has already been rolled back by now, because its destructor runs as the
        // exception leaves the try block. The codes are dropped with it: their sessions no longer
        // exist, so they could not be confirmed.
        run.answer = Answer::error(error.status, error.message);
        run.answer.headers.insert(run.answer.headers.end(), error.headers.begin(), error.headers.end());
        run.outbox.clear();
    } catch (const std::exception& error) {
        // A fault of the server's own; the transaction is rolled back and the text stays in the server.
        std::cerr << "vedra-server: " << halden::routeFor(request.operation).name << " failed: " << error.what() << "\n";
        run.answer = Answer::error(500, "Internal server error");
        run.outbox.clear();
    }
    return run;
}

// Loops until a run needs no further derivation. Other requests may change the store while the
// mutex is free, which is why the next pass runs the whole handler again instead of resuming it.
Answer Store::answer(const StoreRequest& request) {
    std::optional<DerivedPassword> derived;
    for (;;) {
        Run outcome;
        {
            std::lock_guard lock(mutex_);
            outcome = run(request, derived);
            if (!outcome.derivation) {
                // Still under the lock and after run has committed, so codes reach the outbox in
                // the order their sessions were committed.
                for (const auto& message : outcome.outbox) deliver(message);
                return outcome.answer;
            }
        }
        auto& needed = *outcome.derivation;
        // The hash must be computed before the next line, which moves the password and salt out of
        // needed.
        Bytes hash = options_.passwordHash(needed.password, needed.salt);
        derived = DerivedPassword{std::move(needed.password), std::move(needed.salt), std::move(hash)};
    }
}

Answer Store::tryAnswer(const StoreRequest& request, const std::function<void(Database&)>& inspect) {
    std::lock_guard lock(mutex_);
    // With this transaction open, the one in run becomes a savepoint, and its commit merely folds
    // the changes into the outer transaction. inspect can therefore read them, and the ROLLBACK
    // below still undoes them all. The mutex stays held throughout, also while a password is
    // derived, unlike in answer().
    db_->execute("BEGIN IMMEDIATE");
    std::optional<DerivedPassword> derived;
    Run outcome = run(request, derived);
    while (outcome.derivation) {
        auto& needed = *outcome.derivation;
        Bytes hash = options_.passwordHash(needed.password, needed.salt);
        derived = DerivedPassword{std::move(needed.password), std::move(needed.salt), std::move(hash)};
        outcome = run(request, derived);
    }
    inspect(*db_);
    db_->execute("ROLLBACK");
    return outcome.answer;
}

Answer Store::webFile(std::string_view relativePath, std::string_view authorization) {
    // The path is checked before it is joined to the web folder, so ".." parts never reach the
    // file system.
    if (!safeRelativePath(relativePath)) return Answer::error(400, "Bad request: not a file path");
    const auto path = webFolder() / std::filesystem::path(std::string(relativePath));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return Answer::error(404, "No such file");
    {
        std::lock_guard lock(mutex_);
        Transaction transaction(*db_);
        // A document of an order is its customer's alone, as by its id; everything else here is published.
        Statement ofOrder(*db_,
                          "SELECT f.id FROM files f WHERE f.path = ? AND EXISTS (SELECT 1 FROM order_files o "
                          "WHERE o.file_id = f.id)");
        // Paths in the files table are looked up with a leading slash, so a request for
        // "docs/a.pdf" is matched as "/docs/a.pdf". A file with no such row, or with one tied to
        // no order, skips the access check.
        std::string storedPath = "/";
        storedPath += relativePath;
        ofOrder.bind(1, storedPath);
        if (ofOrder.step()) {
            const std::string fileId = ofOrder.text(0);
            const auto account = handlers::accountOfAccessToken(*db_, authorization, now());
            if (!account) return Answer::error(401, "Unauthorized");
            // Ownership runs from the file to its order, from the order to its request, and from
            // there to the account. A document of another customer gets 404, the same status as a
            // file that does not exist.
            Statement owned(*db_,
                            "SELECT 1 FROM order_files o JOIN orders d ON d.id = o.order_id JOIN requests r ON "
                            "r.id = d.request_id WHERE o.file_id = ? AND r.account_id = ?");
            owned.bind(1, fileId).bind(2, *account);
            if (!owned.step()) return Answer::error(404, "Нет такого документа");
        }
        transaction.commit();
    }
    // The file is read after the mutex is released, so a large document does not hold up other
    // requests.
    return {.status = 200, .body = readFile(path), .headers = {{"Accept-Ranges", "bytes"}}, .contentType = contentTypeOf(relativePath)};
}

// Serves three cases by action: empty shows the page, "pay" and "cancel" settle an open payment
// and redirect, and anything else gets 404. An unknown payment id gets 404 whatever the action.
Answer Store::paymentPage(std::string_view paymentId, std::string_view action) {
    std::lock_guard lock(mutex_);
    Transaction transaction(*db_);
    Statement payment(*db_,
                      "SELECT p.return_url, p.fail_url, p.state, o.number, o.to_pay, o.id FROM payments p "
                      "JOIN orders o ON o.id = p.order_id WHERE p.id = ?");
    payment.bind(1, paymentId);
    if (!payment.step()) return Answer::error(404, "No such payment");
    const std::string returnUrl = payment.text(0);
    const std::string failUrl = payment.text(1);
    const std::string state = payment.text(2);
    const std::string base = "/api/payments/page/" + std::string(paymentId);
    if (action.empty()) {
        const std::int64_t toPay = payment.integer(4);
        // to_pay is in hundredths of a ruble. The extra zero keeps two digits after the comma:
        // 123405 gives "1234,05", 123450 gives "1234,50" and 5 gives "0,05".
        const std::string amount = std::to_string(toPay / 100) + "," + (toPay % 100 < 10 ? "0" : "") +
                                   std::to_string(toPay % 100);
        std::string page = "<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\"><title>Оплата заказа</title>"
                           "</head><body><h1>Оплата заказа " + htmlEscaped(payment.text(3)) + "</h1><p>К оплате: " +
                           amount + " ₽</p>";
        if (state == "open") {
            page += "<p><a id=\"pay\" href=\"" + base + "/pay\">Оплатить</a></p><p><a id=\"cancel\" href=\"" + base +
                    "/cancel\">Отменить</a></p>";
        } else {
            page += "<p>Платёж уже завершён.</p>";
        }
        page += "</body></html>";
        transaction.commit();
        return {.status = 200, .body = std::move(page), .contentType = "text/html; charset=utf-8"};
    }
    if (action != "pay" && action != "cancel") return Answer::error(404, "No such page");
    // A settled payment redirects by its recorded state, whatever the action: "cancel" on a paid
    // one still leads to the return address. Opening the pay link twice therefore adds no second
    // transaction record.
    if (state != "open") {
        transaction.commit();
        return {.status = 303, .headers = {{"Location", state == "paid" ? returnUrl : failUrl}}, .contentType = "text/html"};
    }
    const bool paid = action == "pay";
    Statement close(*db_, "UPDATE payments SET state = ? WHERE id = ?");
    close.bind(1, paid ? "paid" : "cancelled").bind(2, paymentId).run();
    if (paid) {
        const std::string orderId = payment.text(5);
        Statement order(*db_, "UPDATE orders SET status = 'payed', payment_date = ? WHERE id = ?");
        order.bind(1, now()).bind(2, orderId).run();
        // One statement copies the account, total and numbers from the payment, its order and its
        // request. A payment with id "abcdef123456" is recorded as "tr-abcdef123456" with the
        // number "П-abcdef12". It shares the transaction with both updates, so a payment is not
        // marked paid without its record.
        Statement record(*db_,
                         "INSERT INTO transactions (id, account_id, total, request_number, date, number, order_number) "
                         "SELECT 'tr-' || p.id, p.account_id, o.to_pay, r.number, ?, 'П-' || substr(p.id, 1, 8), "
                         "o.number FROM payments p JOIN orders o ON o.id = p.order_id "
                         "JOIN requests r ON r.id = o.request_id WHERE p.id = ?");
        record.bind(1, now()).bind(2, paymentId).run();
    }
    transaction.commit();
    return {.status = 303, .headers = {{"Location", paid ? returnUrl : failUrl}}, .contentType = "text/html"};
}

std::vector<OutboxMessage> Store::outbox() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can read it while new codes are being
    // delivered.
    return {outbox_.begin(), outbox_.end()};
}

std::string Store::lastCode(std::string_view recipient) const {
    std::lock_guard lock(mutex_);
    // Goes from the newest message back, so an older code to the same recipient is not returned. A
    // code that has dropped out of the bounded list is no longer found.
    for (auto message = outbox_.rbegin(); message != outbox_.rend(); ++message) {
        if (message->recipient == recipient) return message->code;
    }
    return {};
}

}  // namespace loopback
