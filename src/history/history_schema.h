// What a history file holds: its tables, and the marks that say it is
// TallyMan's and which version of the tables it has.
#pragma once

#include <cstdint>
#include <string_view>

namespace tally {

// PRAGMA application_id: "TMhs".
inline constexpr std::int64_t historyApplicationId = 0x544d6873;
// PRAGMA user_version; raised with every change of the tables, so that an
// older TallyMan, which refuses a version above its own, never writes into
// a newer history.
inline constexpr std::int64_t historySchemaVersion = 4;

// The tables, made in a new history, with the announcements' after them.
extern const std::string_view historySchema;
// The announcements' tables, which version 4 added, made where they are not.
extern const std::string_view announcementTables;

}  // namespace tally
