// What a history file holds: its tables, and the marks that say it is
// TallyMan's and which version of the tables it has.
#pragma once

#include <cstdint>
#include <string_view>

namespace tally {

// PRAGMA application_id: "TMhs".
inline constexpr std::int64_t historyApplicationId = 0x544d6873;
// PRAGMA user_version; raised when a table changes its meaning.
inline constexpr std::int64_t historySchemaVersion = 1;

// The tables, made in a new history.
extern const std::string_view historySchema;

}  // namespace tally
