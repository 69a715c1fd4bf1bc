// A template written out with a run's values: each line as the colour
// bulletin has it and as the plain one does, the springs' blanks making it
// 79 cells wide.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "layout/layout_template.h"
#include "layout/local_time.h"
#include "layout/template_names.h"

namespace tally {

// The cells a line with springs is made as wide as.
inline constexpr int bulletinWidth = 79;
// The most a bulletin may take: far more than a caller reads.
inline constexpr std::size_t largestBulletin = 64 * 1024 * 1024;

// A moment in seconds since 1970 UTC: the zone places it only where a
// field shows it, so that a layout without a time reads no zone.
struct UnixTime {
    std::int64_t seconds;
};

// A number, a text (a view of what the caller keeps), or a time the run may not have.
using TemplateValue = std::variant<std::int64_t, std::string_view, std::optional<UnixTime>>;

template <typename Slots>
using ValueRow = std::array<TemplateValue, static_cast<std::size_t>(Slots::Count)>;

// What a run fills a template with, each value in its name's slot.
struct TemplateValues {
    ValueRow<RunValue> run;
    std::vector<ValueRow<AreaValue>> areas;
    std::vector<ValueRow<FileValue>> files;
};

// One line of both bulletins, without its line ending.
struct LaidLine {
    std::string scr;  // with the host's colour codes
    std::string bbs;  // without them
};

struct LaidBulletin {
    std::vector<LaidLine> lines;
    std::vector<int> fileLines;  // the line (from 1) each row of {#files} starts on
};

// `layout` with `values`, its times in `zone`; a fault where the bulletin
// would be larger than largestBulletin.
std::optional<TemplateFault> layOut(const LayoutTemplate& layout, const TemplateValues& values,
                                    LocalZone& zone, LaidBulletin& laid);

}  // namespace tally
