#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace loopback {

class Database;

struct CachedStatementSlot {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
};

// One prepared statement. Values are only ever bound to its parameters: no SQL text is made from input.
class Statement {
public:
    Statement(Database& database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as SQLite counts them; a chain of binds reads in parameter order.
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::optional<std::string>& value);
    Statement& bindBlob(int index, const std::vector<unsigned char>& value);
    Statement& bindNull(int index);

    // True while there is a row to read; false once done. Errors stop the program: they are faults of the server.
    bool step();
    // Runs to the end; for statements that answer no rows.
    void run();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    std::optional<double> optionalReal(int column) const;
    std::vector<unsigned char> blob(int column) const;

private:
    Database& database_;
    sqlite3_stmt* statement_ = nullptr;
    // The connection's cache entry it borrows and gives back reset, if any.
    struct CachedStatementSlot* slot_ = nullptr;
};

// The store's one SQLite connection, in WAL mode with foreign keys on.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Only for fixed text of the server's own (schema, pragmas, transaction control).
    void execute(std::string_view sql);
    std::int64_t changes() const;
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(std::string_view what) const;

private:
    friend class Statement;


    sqlite3* db_ = nullptr;
    // Prepared once per SQL text of the server's own and reused: every request runs the same few statements.
    std::unordered_map<std::string, CachedStatementSlot> cache_;
};

}  // namespace loopback
