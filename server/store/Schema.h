#pragma once

#include "server/store/Database.h"

namespace loopback {

// Brings the store's schema up to the newest version, one migration at a time, each in its own transaction;
// the version lives in the database's user_version. Answers the version found before migrating (0 for a new file).
int migrate(Database& database);

// The version migrate() brings a store to.
int schemaVersion();

}  // namespace loopback
