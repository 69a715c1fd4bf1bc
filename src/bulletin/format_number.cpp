#include "bulletin/format_number.h"

#include "core/conversions.h"

namespace tally {

namespace {

struct Separator {
    std::int64_t threshold;
    int widthAbove;
    std::size_t lastCharacters;
};

constexpr Separator separators[] = {
    {1'000, 4, 3},
    {1'000'000, 8, 7},
    {1'000'000'000, 12, 11},
};

// The digits of a magnitude, padded to the width, then grouped.
std::string groupedMagnitude(std::uint64_t magnitude, int width) {
    std::string text = std::to_string(magnitude);  // the digits alone, as numberText gives them
    if (text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    for (const Separator& separator : separators) {
        if (magnitude >= static_cast<std::uint64_t>(separator.threshold) &&
            width > separator.widthAbove) {
            text.insert(text.size() - separator.lastCharacters, ".");
        }
    }
    return text;
}

// A number too wide for its column with its separators loses them, and one
// too wide even without them shows the width in "#": cutting digits off would
// show a plainly wrong number.
std::string fitted(std::string_view grouped, std::uint64_t magnitude, bool negative, int width) {
    auto count = static_cast<std::size_t>(width);
    std::string number(trimBlanksLeft(grouped));
    if (number.size() > count) number = (negative ? "-" : "") + std::to_string(magnitude);
    if (number.size() > count) return std::string(count, '#');
    return std::string(count - number.size(), ' ') + number;
}

}  // namespace

std::string formatNumber(std::int64_t value, int width) {
    if (width <= 0) return {};
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = groupedMagnitude(magnitude, width);
    if (value < 0) {
        std::string signed_ = "-" + std::string(trimBlanksLeft(text));
        text = blanks(std::max(0, width - static_cast<int>(signed_.size()))) + signed_;
    }
    return fitted(text, magnitude, value < 0, width);
}

}  // namespace tally
