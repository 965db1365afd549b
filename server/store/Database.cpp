/*
 * Wraps one SQLite connection and its prepared statements, and stops the program on an SQLite
 * error instead of reporting it to the caller. A Statement borrows a prepared statement from the
 * connection's cache, is bound, stepped and read, and hands it back clean on destruction. The
 * cache belongs to the Database, so a Statement must be gone before its Database is.
 */
#include "server/store/Database.h"

#include "platform/core/Fatal.h"

namespace loopback {

// A free cached statement is borrowed. The first use of a text prepares one and caches it. When
// the cached one is busy, as with two live Statements of the same SQL, a private one is prepared,
// which leaves slot_ null.
Statement::Statement(Database& database, std::string_view sql) : database_(database) {
    // Elements of an unordered_map keep their address, so the slot stays valid as the cache grows.
    auto& entry = database.cache_[std::string(sql)];
    if (entry.statement && !entry.inUse) {
        statement_ = entry.statement;
        entry.inUse = true;
        slot_ = &entry;
        return;
    }
    const bool keep = entry.statement == nullptr;
    if (sqlite3_prepare_v3(database.handle(), sql.data(), static_cast<int>(sql.size()),
                           keep ? SQLITE_PREPARE_PERSISTENT : 0, &statement_, nullptr) != SQLITE_OK) {
        database.fail("prepare");
    }
    if (keep) {
        entry = {.statement = statement_, .inUse = true};
        slot_ = &entry;
    }
}

Statement::~Statement() {
    if (!slot_) {
        sqlite3_finalize(statement_);
        return;
    }
    // Resetting ends a query left midway, which would otherwise keep its read open, and clearing
    // keeps old values from reaching the next borrower.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    slot_->inUse = false;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) database_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) database_.fail("bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be bound and
    // die before step().
    if (sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK) {
        database_.fail("bind");
    }
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& value) {
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

Statement& Statement::bindBlob(int index, const std::vector<unsigned char>& value) {
    if (sqlite3_bind_blob64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        database_.fail("bind");
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) database_.fail("bind");
    return *this;
}

bool Statement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    database_.fail("step");
}

void Statement::run() {
    while (step()) {
    }
}

// Needed between two runs of one Statement: SQLite refuses to bind to a statement that has been
// stepped and not reset. It also sets all parameters back to NULL.
void Statement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int Statement::columnCount() const { return sqlite3_column_count(statement_); }

bool Statement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::real(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::text(int column) const {
    // The text is fetched before its length, because fetching may convert the value to UTF-8 and
    // the byte count must be that of the converted text. NULL reads as an empty string;
    // optionalText() tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column)) return std::nullopt;
    return text(column);
}

std::optional<std::int64_t> Statement::optionalInteger(int column) const {
    if (isNull(column)) return std::nullopt;
    return integer(column);
}

std::optional<double> Statement::optionalReal(int column) const {
    if (isNull(column)) return std::nullopt;
    return real(column);
}

std::vector<unsigned char> Statement::blob(int column) const {
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
    return data ? std::vector<unsigned char>(data, data + sqlite3_column_bytes(statement_, column))
                : std::vector<unsigned char>();
}

Database::Database(const std::filesystem::path& file) {
    // NOMUTEX leaves out SQLite's own locking, so callers must keep two threads from using the
    // connection at once.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        fail("open " + file.string());
    }
    // Waits up to five seconds for another connection's lock before an operation fails, and a
    // failure here is fatal.
    sqlite3_busy_timeout(db_, 5000);
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA foreign_keys=ON");
    execute("PRAGMA synchronous=NORMAL");
}

Database::~Database() {
    // Prepared statements are finalized first, since sqlite3_close_v2 would otherwise leave the
    // connection lingering until they are.
    for (auto& [sql, entry] : cache_) sqlite3_finalize(entry.statement);
    sqlite3_close_v2(db_);
}

void Database::execute(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied so that SQLite's buffer can be freed before fail(), which does not
        // return.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        fail(message);
    }
}

std::int64_t Database::changes() const { return sqlite3_changes64(db_); }

void Database::fail(std::string_view what) const {
    platform::fatal("SQLite: " + std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no connection"));
}

}  // namespace loopback
