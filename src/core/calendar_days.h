// Days counted from 1970-01-01 and the dates they stand for, in the
// proleptic Gregorian calendar, whatever the zone the date was taken in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tally {

// The day of "YYYY-MM-DD" at the start of `text`; none for another text.
std::optional<std::int64_t> dayOfDate(std::string_view text);
// "YYYY-MM-DD".
std::string dateOfDay(std::int64_t day);

}  // namespace tally
