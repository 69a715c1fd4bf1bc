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

// A moment's calendar fields, the moment in seconds since 1970-01-01 in
// whatever zone it is counted.
struct CalendarFields {
    int year;
    unsigned month;    // 1-12
    unsigned day;      // 1-31
    unsigned weekday;  // 0 Sunday
    int yearDay;       // 1-366
    int hour;
    int minute;
    int second;
};
CalendarFields calendarFields(std::int64_t seconds);

}  // namespace tally
