#include "layout/local_time.h"

#include <array>
#include <cstdio>

#include "core/calendar_days.h"

namespace tally {

namespace {

struct Fields : CalendarFields {
    int offset;
};

constexpr std::array<std::string_view, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

Fields fieldsOf(const LocalMoment& moment) {
    return {calendarFields(moment.unixSeconds + moment.utcOffset), moment.utcOffset};
}

std::string padded(long long value, int digits, char pad = '0') {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), pad);
    }
    return value < 0 ? "-" + text : text;
}

std::string offsetText(int offset) {
    int minutes = (offset < 0 ? -offset : offset) / 60;
    return (offset < 0 ? "-" : "+") + padded(minutes / 60, 2) + padded(minutes % 60, 2);
}

struct Conversion {
    char letter;
    int widest;
    std::string (*write)(const Fields& fields);
};

constexpr std::array<Conversion, 19> conversions = {{
    {'Y', 4, [](const Fields& f) { return padded(f.year, 4); }},
    {'y', 2, [](const Fields& f) { return padded((f.year % 100 + 100) % 100, 2); }},
    {'m', 2, [](const Fields& f) { return padded(f.month, 2); }},
    {'d', 2, [](const Fields& f) { return padded(f.day, 2); }},
    {'e', 2, [](const Fields& f) { return padded(f.day, 2, ' '); }},
    {'j', 3, [](const Fields& f) { return padded(f.yearDay, 3); }},
    {'H', 2, [](const Fields& f) { return padded(f.hour, 2); }},
    {'I', 2, [](const Fields& f) { return padded((f.hour + 11) % 12 + 1, 2); }},
    {'M', 2, [](const Fields& f) { return padded(f.minute, 2); }},
    {'S', 2, [](const Fields& f) { return padded(f.second, 2); }},
    {'p', 2, [](const Fields& f) { return std::string(f.hour < 12 ? "AM" : "PM"); }},
    {'a', 3, [](const Fields& f) { return std::string(dayNames[f.weekday].substr(0, 3)); }},
    {'A', 9, [](const Fields& f) { return std::string(dayNames[f.weekday]); }},
    {'b', 3, [](const Fields& f) { return std::string(monthNames[f.month - 1].substr(0, 3)); }},
    {'B', 9, [](const Fields& f) { return std::string(monthNames[f.month - 1]); }},
    {'F', 10,
     [](const Fields& f) {
         return padded(f.year, 4) + "-" + padded(f.month, 2) + "-" + padded(f.day, 2);
     }},
    {'R', 5, [](const Fields& f) { return padded(f.hour, 2) + ":" + padded(f.minute, 2); }},
    {'T', 8,
     [](const Fields& f) {
         return padded(f.hour, 2) + ":" + padded(f.minute, 2) + ":" + padded(f.second, 2);
     }},
    {'z', 5, [](const Fields& f) { return offsetText(f.offset); }},
}};

const Conversion* conversionOf(char letter) {
    for (const Conversion& conversion : conversions) {
        if (conversion.letter == letter) return &conversion;
    }
    return nullptr;
}

}  // namespace

std::optional<std::size_t> unknownConversion(std::string_view pattern) {
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') continue;
        if (at + 1 == pattern.size()) return at;
        char letter = pattern[++at];
        if (letter != '%' && conversionOf(letter) == nullptr) return at - 1;
    }
    return std::nullopt;
}

int widestTime(std::string_view pattern) {
    int cells = 0;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == '%' && at + 1 < pattern.size()) {
            const Conversion* conversion = conversionOf(pattern[++at]);
            cells += conversion == nullptr ? 1 : conversion->widest;
        } else {
            ++cells;
        }
    }
    return cells;
}

std::string formatTime(const LocalMoment& moment, std::string_view pattern) {
    Fields fields = fieldsOf(moment);
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%' || at + 1 == pattern.size()) {
            text += pattern[at];
            continue;
        }
        char letter = pattern[++at];
        const Conversion* conversion = conversionOf(letter);
        text += conversion == nullptr ? std::string(1, letter) : conversion->write(fields);
    }
    return text;
}

}  // namespace tally
