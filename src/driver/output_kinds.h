// What a run can write besides its bulletins' lines, one row each: the
// option that names the file, what the file needs of the history, and its
// writer. A new output is a row here, its field in LongOptions and its
// writer of the figures.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "driver/long_options.h"
#include "figures/run_figures.h"

namespace tally {

enum class OutputKind { Bulletins, Json, Metrics, History, Feed, Chart, Announce, AnnounceText };

struct OutputKindRow {
    OutputKind kind;
    // Its option, which with the path given is also its name in the
    // reports ("'--json=FILE'"); "" for the bulletins, which the command
    // tail names.
    std::string_view option;
    std::string LongOptions::*path;  // null for the bulletins
    bool needsHistory;
    // With a history, it shows the catalogue against the baseline; and it
    // dates the new files by their arrival.
    bool needsBaseline;
    bool datesNewFiles;
    bool readsRecordedRuns;  // it shows the runs recorded, this one's among them
    // The option names a folder, in which the file gets a name of its own.
    bool inFolder;
    // It is in place before the history's record is final: a run that ends
    // before the record removes it, and none that recorded lacks it.
    bool beforeCommit;
    // What the file holds, "" for nothing to write; null for the bulletins
    // and the history, which their own layers write.
    std::string (*write)(const RunFigures& figures);
};

// In the order their files are checked, written and put in place.
inline constexpr std::array<OutputKindRow, 8> outputKinds = {{
    {OutputKind::Bulletins, "", nullptr, false, false, false, false, false, false, nullptr},
    {OutputKind::Json, "--json", &LongOptions::jsonPath, false, true, false, false, false, false,
     figuresJson},
    {OutputKind::Metrics, "--metrics", &LongOptions::metricsPath, false, false, false, false, false,
     false, figuresMetrics},
    {OutputKind::History, "--history", &LongOptions::historyPath, false, false, false, false, false,
     false, nullptr},
    {OutputKind::Feed, "--feed", &LongOptions::feedPath, true, true, true, false, false, false,
     newFilesFeed},
    {OutputKind::Chart, "--chart", &LongOptions::chartPath, true, false, false, true, false, false,
     historyChart},
    // The announcement dates its files from its own comparison, not the baseline's.
    {OutputKind::Announce, "--announce", &LongOptions::announceDir, true, true, false, false, true,
     true, announcementPacketOf},
    {OutputKind::AnnounceText, "--announce-text", &LongOptions::announceTextPath, true, true, false,
     false, false, true, announcementTextOf},
}};

constexpr bool inOutputOrder() {
    for (std::size_t i = 0; i < outputKinds.size(); ++i) {
        if (outputKinds[i].kind != static_cast<OutputKind>(i)) return false;
    }
    return true;
}
static_assert(inOutputOrder(), "outputKinds is indexed by OutputKind");

// The output whose option is `option`, if any.
constexpr const OutputKindRow* outputNamed(std::string_view option) {
    for (const OutputKindRow& output : outputKinds) {
        if (!option.empty() && output.option == option) return &output;
    }
    return nullptr;
}

}  // namespace tally
