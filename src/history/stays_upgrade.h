// The upgrade of a history that kept one entry per area, name and
// occurrence to one that keeps one entry per stay.
#pragma once

#include "core/failure.h"
#include "files/sqlite_database.h"

namespace tally {

// Where an entry came back after it went, or took another size, a new
// entry begins there with the states after; the snapshot takes each
// entry's latest number. Each run gets what its files gained since the
// run before, the one figure of gains the chart draws.
Failure splitIntoStays(SqlDatabase& database);

}  // namespace tally
