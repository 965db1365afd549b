/*
 * Builds and upgrades the SQLite tables from a fixed list of SQL scripts, where a script's place
 * in the array is the schema version it starts from. migrate reads the stored number through
 * userVersion, stops on a store newer than the list, then runs the scripts from that number to the
 * end. Each script is committed together with its new number, so the two can't drift apart.
 * Progress is kept in the database itself, not in memory. A change to the tables goes in as a new
 * script at the end.
 */
#include "server/store/Schema.h"

#include <array>
#include <string>

#include "platform/core/Fatal.h"

namespace loopback {
namespace {

// Append only: a released migration never changes, since stores in the field already ran it.
constexpr std::array<std::string_view, 4> migrations{
    R"sql(
CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE regions (id TEXT PRIMARY KEY, title TEXT NOT NULL, phone TEXT NOT NULL, time_offset INTEGER NOT NULL,
                      position INTEGER NOT NULL);
CREATE TABLE accounts (id TEXT PRIMARY KEY, login TEXT NOT NULL UNIQUE, email TEXT UNIQUE, first_name TEXT NOT NULL,
                       last_name TEXT, patronymic TEXT, region_id TEXT NOT NULL REFERENCES regions(id),
                       is_tester INTEGER NOT NULL DEFAULT 0, password_salt BLOB NOT NULL, password_hash BLOB NOT NULL,
                       blocked INTEGER NOT NULL DEFAULT 0, settings_sync INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tokens (hash BLOB PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), kind TEXT NOT NULL,
                     expires INTEGER NOT NULL);
CREATE TABLE sessions (id TEXT PRIMARY KEY, purpose TEXT NOT NULL, account_id TEXT, payload TEXT NOT NULL,
                       code_hash BLOB NOT NULL, expires INTEGER NOT NULL, tries_left INTEGER NOT NULL);
CREATE TABLE contracts (id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), title TEXT NOT NULL,
                        number TEXT NOT NULL);
CREATE TABLE applicants (id TEXT PRIMARY KEY, contract_id TEXT NOT NULL REFERENCES contracts(id),
                         account_id TEXT REFERENCES accounts(id), title TEXT NOT NULL);
CREATE TABLE categories (id TEXT PRIMARY KEY, parent_id TEXT REFERENCES categories(id), title TEXT NOT NULL,
                         image TEXT, position INTEGER NOT NULL);
CREATE TABLE units (id TEXT PRIMARY KEY, plural_title TEXT, short_title TEXT NOT NULL, count TEXT NOT NULL);
CREATE TABLE files (id TEXT PRIMARY KEY, path TEXT NOT NULL, title TEXT NOT NULL, content_type TEXT NOT NULL);
CREATE TABLE promotions (id TEXT PRIMARY KEY, title TEXT NOT NULL, short_description TEXT, description TEXT,
                         end_date INTEGER, image TEXT, images TEXT NOT NULL, position INTEGER NOT NULL);
CREATE TABLE products (id TEXT PRIMARY KEY, category_id TEXT NOT NULL REFERENCES categories(id), title TEXT NOT NULL,
                       description TEXT, image TEXT, images TEXT NOT NULL, price INTEGER, unit_id TEXT NOT NULL
                       REFERENCES units(id), extra_units TEXT NOT NULL, step TEXT NOT NULL, properties TEXT NOT NULL,
                       brand TEXT NOT NULL, color TEXT NOT NULL, promotion_id TEXT REFERENCES promotions(id),
                       old_price INTEGER, label_title TEXT, label_color TEXT, certificate_file TEXT REFERENCES files(id),
                       region_restrictions TEXT, measure_restrictions TEXT, preorder_only INTEGER NOT NULL,
                       unavailable_region TEXT);
CREATE TABLE favorites (account_id TEXT NOT NULL REFERENCES accounts(id), product_id TEXT NOT NULL
                        REFERENCES products(id), added INTEGER NOT NULL, PRIMARY KEY (account_id, product_id));
CREATE TABLE cart_items (account_id TEXT NOT NULL REFERENCES accounts(id), product_id TEXT NOT NULL
                         REFERENCES products(id), quantity TEXT NOT NULL, added INTEGER NOT NULL,
                         PRIMARY KEY (account_id, product_id));
CREATE TABLE user_filters (account_id TEXT NOT NULL REFERENCES accounts(id), category_id TEXT NOT NULL
                           REFERENCES categories(id), name TEXT NOT NULL, filter_values TEXT NOT NULL,
                           created INTEGER NOT NULL, PRIMARY KEY (account_id, category_id, name));
CREATE TABLE contacts (id TEXT PRIMARY KEY, title TEXT NOT NULL, position INTEGER NOT NULL);
CREATE TABLE offices (id TEXT PRIMARY KEY, contact_id TEXT NOT NULL REFERENCES contacts(id), title TEXT NOT NULL,
                      working_hours TEXT, address TEXT, phone TEXT, email TEXT, lat REAL, lon REAL,
                      pickup INTEGER NOT NULL, position INTEGER NOT NULL);
CREATE TABLE requests (id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), number TEXT NOT NULL,
                       date INTEGER NOT NULL, contract_id TEXT REFERENCES contracts(id), region_id TEXT NOT NULL,
                       applicant_id TEXT REFERENCES applicants(id), office_id TEXT REFERENCES offices(id),
                       delivery_address TEXT, delivery_comment TEXT, status TEXT NOT NULL, agent TEXT,
                       rating INTEGER, rating_comment TEXT, moves_on INTEGER NOT NULL DEFAULT 0);
CREATE TABLE request_items (request_id TEXT NOT NULL REFERENCES requests(id), position INTEGER NOT NULL,
                            product_id TEXT NOT NULL REFERENCES products(id), quantity TEXT NOT NULL,
                            price INTEGER NOT NULL, PRIMARY KEY (request_id, position));
CREATE TABLE orders (id TEXT PRIMARY KEY, request_id TEXT NOT NULL REFERENCES requests(id), number TEXT NOT NULL,
                     status TEXT NOT NULL, to_pay INTEGER, payment_date INTEGER, position INTEGER NOT NULL);
CREATE TABLE order_items (order_id TEXT NOT NULL REFERENCES orders(id), position INTEGER NOT NULL,
                          product_id TEXT NOT NULL REFERENCES products(id), quantity TEXT NOT NULL,
                          price INTEGER NOT NULL, status TEXT NOT NULL, shipping_date INTEGER,
                          PRIMARY KEY (order_id, position));
CREATE TABLE order_history (order_id TEXT NOT NULL REFERENCES orders(id), position INTEGER NOT NULL,
                            date INTEGER NOT NULL, changes TEXT NOT NULL, PRIMARY KEY (order_id, position));
CREATE TABLE order_files (order_id TEXT NOT NULL REFERENCES orders(id), position INTEGER NOT NULL,
                          file_id TEXT NOT NULL REFERENCES files(id), PRIMARY KEY (order_id, position));
CREATE TABLE questions (id INTEGER PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), order_id TEXT,
                        question TEXT NOT NULL, email TEXT, created INTEGER NOT NULL);
CREATE TABLE payments (id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id),
                       order_id TEXT NOT NULL REFERENCES orders(id), return_url TEXT NOT NULL,
                       fail_url TEXT NOT NULL, state TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE transactions (id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id),
                           total INTEGER NOT NULL, request_number TEXT NOT NULL, date INTEGER NOT NULL,
                           number TEXT NOT NULL, order_number TEXT);
CREATE TABLE texts (id TEXT PRIMARY KEY, text TEXT NOT NULL);
)sql",
    R"sql(
CREATE INDEX products_by_category ON products(category_id);
CREATE INDEX products_by_promotion ON products(promotion_id);
CREATE INDEX categories_by_parent ON categories(parent_id);
CREATE INDEX requests_by_account ON requests(account_id, date);
CREATE INDEX transactions_by_account ON transactions(account_id, date);
CREATE INDEX tokens_by_account ON tokens(account_id);
)sql",
    // Codes are kept keyed with the server's secret now: one kept by a bare hash can no longer be checked. A
    // session knows whose it is and when it began; failed tries are counted across sessions and sign-ins; the
    // tokens of one sign-in and its refreshes form a family, a token of old its own.
    R"sql(
DELETE FROM sessions;
ALTER TABLE sessions ADD COLUMN subject TEXT NOT NULL DEFAULT '';
ALTER TABLE sessions ADD COLUMN recipient TEXT NOT NULL DEFAULT '';
ALTER TABLE sessions ADD COLUMN created INTEGER NOT NULL DEFAULT 0;
CREATE INDEX sessions_by_subject ON sessions(purpose, subject);
CREATE TABLE failed_tries (key TEXT PRIMARY KEY, failures INTEGER NOT NULL, closed_until INTEGER NOT NULL,
                           forget_at INTEGER NOT NULL);
ALTER TABLE tokens ADD COLUMN family TEXT NOT NULL DEFAULT '';
UPDATE tokens SET family = lower(hex(hash));
CREATE INDEX tokens_by_family ON tokens(family);
)sql",
    // A contact bears the id of the region it serves, by which the feedback form and the pickup offices of a
    // customer's region are found; stores seeded before named their contacts by city.
    R"sql(
PRAGMA defer_foreign_keys = ON;
UPDATE offices SET contact_id = 'reg-' || substr(contact_id, 9) WHERE contact_id LIKE 'contact-%';
UPDATE contacts SET id = 'reg-' || substr(id, 9) WHERE id LIKE 'contact-%';
)sql",
};

// Reads the number SQLite keeps in the database header, 0 in a freshly created file. migrate uses
// it directly as the index of the first script to run: 0 runs the whole list, 2 skips the first
// two.
int userVersion(Database& database) {
    Statement statement(database, "PRAGMA user_version");
    return statement.step() ? static_cast<int>(statement.integer(0)) : 0;
}

}  // namespace

// The number of scripts doubles as the newest version: with four of them, at indexes 0 to 3, the
// last leaves the store at 4. Appending one raises this by itself, while removing or reordering
// one would make numbers already written in stores point at the wrong script.
int schemaVersion() { return static_cast<int>(migrations.size()); }

// Opens its own transactions, so the caller must not have one open on this connection: SQLite
// refuses a BEGIN inside another. On an up-to-date store the loop makes no pass and nothing is
// written.
int migrate(Database& database) {
    const int found = userVersion(database);
    // A higher number means scripts unknown to this program have run, so the tables may not be
    // what its queries expect. Without this test the loop would simply make no pass and the store
    // would be taken for finished. 4 against 4 goes on, 5 against 4 stops.
    if (found > schemaVersion()) {
        platform::fatal("The store's schema version " + std::to_string(found) + " is newer than this server's " +
                        std::to_string(schemaVersion()));
    }
    // Starts at the found version because CREATE TABLE and ADD COLUMN fail when run a second time.
    // A store at 2 runs indexes 2 and 3 and ends at 4.
    for (int version = found; version < schemaVersion(); ++version) {
        // IMMEDIATE takes SQLite's write lock at once instead of at the first write. The last
        // script needs the explicit transaction too: defer_foreign_keys lasts only until the next
        // commit, so with each statement committing by itself the deferral would be gone before
        // the first UPDATE.
        database.execute("BEGIN IMMEDIATE");
        // Each entry holds several statements whose order counts. In the third, family is added
        // before it is filled with the hash in hex, bytes 0A FF giving '0aff'; the hash is the
        // primary key, so old tokens don't share a family. In the fourth, 'contact-' is 8
        // characters and substr counts from 1, so position 9 starts the rest: 'contact-abc'
        // becomes 'reg-abc'. Offices are renamed before contacts and may briefly point at ids that
        // don't exist yet, which the deferred check allows.
        database.execute(migrations[static_cast<std::size_t>(version)]);
        // user_version takes no parameter; the number is the server's own.
        database.execute("PRAGMA user_version=" + std::to_string(version + 1));
        // Where foreign keys are enforced, the deferred ones are checked here, so an office left
        // without its contact makes the commit fail. A crash before this point leaves tables and
        // user_version as they were, and the next call repeats the same script.
        database.execute("COMMIT");
    }
    return found;
}

}  // namespace loopback
