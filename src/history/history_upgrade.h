// What takes an older history to the tables of this version, inside the
// caller's transaction.
#pragma once

#include <cstdint>

#include "core/failure.h"
#include "files/sqlite_database.h"

namespace tally {

// Upgrades the history from `version` (at least 1) to historySchemaVersion,
// then marks it so.
Failure upgradeHistory(SqlDatabase& database, std::int64_t version);

}  // namespace tally
