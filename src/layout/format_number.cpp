#include "layout/format_number.h"

namespace tally {

namespace {

struct Separator {
    std::uint64_t threshold;
    int widthAbove;
    std::size_t lastCharacters;
};

constexpr Separator separators[] = {
    {1'000, 4, 3},
    {1'000'000, 8, 7},
    {1'000'000'000, 12, 11},
};

std::uint64_t magnitudeOf(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::string signed_(std::int64_t value, std::string digits) {
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string groupedDigits(std::int64_t value, int width, char separator) {
    std::uint64_t magnitude = magnitudeOf(value);
    std::string text = std::to_string(magnitude);
    if (separator == 0) return signed_(value, text);
    for (const Separator& group : separators) {
        if (magnitude >= group.threshold && (width <= 0 || width > group.widthAbove)) {
            text.insert(text.size() - group.lastCharacters, 1, separator);
        }
    }
    return signed_(value, text);
}

std::string fittedDigits(std::int64_t value, int width, char separator) {
    auto count = static_cast<std::size_t>(width);
    std::string text = groupedDigits(value, width, separator);
    if (text.size() > count) text = groupedDigits(value, width, 0);
    if (text.size() > count) return std::string(count, '#');
    return text;
}

std::string formatNumber(std::int64_t value, int width) {
    if (width <= 0) return {};
    std::string text = fittedDigits(value, width, '.');
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace tally
