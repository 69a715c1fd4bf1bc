// The FORMAT of a placeholder, {name:FORMAT}: [[fill]align][width][group]
// [.precision][#], then for a time its strftime pattern from the first "%".
// Cells are code page 437 characters, one byte each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/local_time.h"
#include "layout/template_names.h"

namespace tally {

enum class Align { Natural, Left, Right, Centre };

// The largest width or precision a format may give.
inline constexpr int widestField = 999;

struct FieldFormat {
    char fill = ' ';
    Align align = Align::Natural;  // Natural: numbers right, texts left
    int width = 0;                 // the least cells; 0 for none
    char group = 0;                // ',' or '.'; 0 for none
    int precision = -1;            // the most cells of a text; -1 for none
    bool fits = false;             // "#": a number never wider than its width
    std::string timePattern;       // of a time; empty for the default
};

// A format that cannot be read: where in it, and why.
struct FormatFault {
    std::size_t at;
    std::string what;
};

// `text` read as the format of a value of `kind`; the fault otherwise.
std::optional<FormatFault> readFieldFormat(std::string_view text, ValueKind kind,
                                           FieldFormat& format);

// A value in its format's cells.
std::string formatNumberField(std::int64_t value, const FieldFormat& format);
std::string formatTextField(std::string_view text, const FieldFormat& format);
// A time by its pattern (by default "%Y-%m-%d %H:%M"), none where the run has none.
std::string formatTimeField(const std::optional<LocalMoment>& moment, const FieldFormat& format);

// The most cells a field of `kind` can take, or unboundedCells; `mostText`
// the most a text of the host holds (0 for unbounded).
int mostCellsOf(const FieldFormat& format, ValueKind kind, int mostText);

}  // namespace tally
