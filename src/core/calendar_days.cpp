#include "core/calendar_days.h"

#include <chrono>
#include <cstdio>

namespace tally {

std::optional<std::int64_t> dayOfDate(std::string_view text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    month = static_cast<unsigned>((text[5] - '0') * 10 + (text[6] - '0'));
    day = static_cast<unsigned>((text[8] - '0') * 10 + (text[9] - '0'));
    std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                     std::chrono::day{day}};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

CalendarFields calendarFields(std::int64_t seconds) {
    using namespace std::chrono;
    sys_days day{days{seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400}};
    std::int64_t second = seconds - day.time_since_epoch().count() * std::int64_t{86400};
    year_month_day date{day};
    sys_days newYear{date.year() / January / 1};
    return {int{date.year()},
            unsigned{date.month()},
            unsigned{date.day()},
            weekday{day}.c_encoding(),
            static_cast<int>((day - newYear).count()) + 1,
            static_cast<int>(second / 3600),
            static_cast<int>(second / 60 % 60),
            static_cast<int>(second % 60)};
}

std::string dateOfDay(std::int64_t day) {
    std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int{date.year()}, unsigned{date.month()},
                  unsigned{date.day()});
    return text;
}

}  // namespace tally
