// The number conversions on any text and any double: parseNumber,
// roundHalfEven, numberText and formatNumber.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/conversions.h"
#include "core/run_stop.h"
#include "layout/format_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    double parsed = tally::parseNumber(text);
    // Overflow (failure 6) is the one way a conversion may refuse a number.
    auto mayOverflow = [](auto conversion) {
        try {
            conversion();
        } catch (const tally::RunStop& stop) {
            if (stop.failure() != tally::Failure::Overflow) __builtin_trap();
        }
    };
    mayOverflow([&] { tally::numberText(parsed); });
    mayOverflow([&] { tally::numberText(static_cast<float>(parsed)); });
    mayOverflow([&] { tally::roundHalfEven(parsed); });
    if (size >= 9) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        mayOverflow([&] { tally::numberText(raw); });
        std::int64_t whole;
        std::memcpy(&whole, data, sizeof whole);
        int width = data[8] % 20;
        if (tally::formatNumber(whole, width).size() != static_cast<std::size_t>(width)) {
            __builtin_trap();
        }
    }
    return 0;
}
