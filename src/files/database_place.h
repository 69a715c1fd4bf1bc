// Where a database file goes and what is there before: a new database is
// made under a temporary name and appears at its path only when complete,
// never over another one.
#pragma once

#include <string>

#include "core/failure.h"

namespace tally {

enum class DatabasePlace {
    Missing,    // nothing has the name
    EmptyFile,  // an empty regular file: made for the database to be
    File,       // a regular file with something in it
};

// What `path` names; anything but nothing or a regular file is refused,
// and so is a folder in which SQLite could not keep its journal files.
Failure databasePlace(const std::string& path, DatabasePlace& place);

// Puts the closed database file `temporary` at `path`: where nothing is
// (never replacing a file that appeared meanwhile), or in place of an empty
// regular file while it is still empty, taking its owner, group and mode.
// Where another file took the name first, `appeared` is set and
// `temporary` stays as it was.
Failure placeDatabase(const std::string& temporary, const std::string& path, bool& appeared);

// Removes `temporary` and the journal files SQLite may have left beside it.
void removeDatabaseFiles(const std::string& temporary);

}  // namespace tally
