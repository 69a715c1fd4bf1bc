#include "host/catalogue_scan.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "host/catalogue.h"
#include "host/host_fields.h"

namespace tally {

namespace {

using Layout = CatalogueLayout;

bool isCounted(const std::uint8_t* entry) {
    return int32At(entry + Layout::leadField) == 0 && entry[Layout::marker] == '#' &&
           entry[Layout::marker + 1] == 1;
}

// Entries between two step boundaries and progress reports: a few
// microseconds of work.
constexpr std::int32_t entriesPerBlock = 1024;

// The name field of the last counted entry, as it is shown: its characters
// padded with blanks to 12.
class LastCountedName {
  public:
    void take(const std::uint8_t* entry) {
        std::copy_n(entry + Layout::fileName.offset, field_.size(), field_.begin());
    }
    std::string_view padded() {
        std::size_t length = std::min<std::size_t>(field_[0], shown_.size());
        std::copy_n(field_.begin() + 1, length, shown_.begin());
        std::fill(shown_.begin() + static_cast<std::ptrdiff_t>(length), shown_.end(), ' ');
        return {shown_.data(), shown_.size()};
    }

  private:
    std::array<std::uint8_t, Layout::fileName.size> field_{};
    std::array<char, Layout::fileName.size - 1> shown_{};
};

void add(Totals& totals, std::int32_t size, std::int16_t downloads) {
    totals.files += 1;
    totals.kbytes += size;
    totals.downloads += downloads;
}

// Adds the counted entries of a run to the figures, showing each to `also`;
// returns the last one counted, or nullptr.
template <typename Also>
const std::uint8_t* countRun(std::span<const std::uint8_t> run, ScanResult& result, Also also) {
    // The grand totals in registers: a store through `result` might change
    // the entries' bytes as far as the compiler knows.
    Totals totals = result.totals;
    std::span<AreaTotals> slots(result.areas);
    const std::uint8_t* lastCounted = nullptr;
    for (std::size_t at = 0; at < run.size(); at += Layout::entrySize) {
        const std::uint8_t* entry = run.data() + at;
        if (!isCounted(entry)) continue;
        std::int32_t size = int32At(entry + Layout::size);
        std::int16_t downloads = int16At(entry + Layout::downloads);
        std::int16_t area = int16At(entry + Layout::area);
        // A negative slot is past every slot as unsigned: one comparison
        // for the slots already there.
        auto slot = static_cast<std::uint16_t>(area);
        if (slot < slots.size()) [[likely]] {
            add(slots[slot].totals, size, downloads);
        } else if (area >= 0 && area <= highestAreaSlot) {
            result.areas.resize(static_cast<std::size_t>(slot) + 1);
            slots = result.areas;
            add(slots[slot].totals, size, downloads);
        }
        add(totals, size, downloads);
        lastCounted = entry;
        also(entry);
    }
    result.totals = totals;
    return lastCounted;
}

// The packed states of one block's counted entries, handed on together.
class PackedBlock {
  public:
    // Provided, so that making one never clears the bytes: a run without a
    // history never touches them.
    PackedBlock() {}  // NOLINT(modernize-use-equals-default)

    void take(const std::uint8_t* entry) {
        EntryStates::pack(entry, bytes_.data() + size_);
        size_ += PackedState::size;
    }
    void handTo(StateSink& sink) {
        if (size_ > 0) sink.takePacked({bytes_.data(), size_});
        size_ = 0;
    }

  private:
    std::array<std::uint8_t, entriesPerBlock * PackedState::size> bytes_;
    std::size_t size_ = 0;
};

// Also packs each entry's state, where the history asks for them.
template <typename Also>
const std::uint8_t* countKeeping(std::span<const std::uint8_t> run, ScanResult& result,
                                 PackedBlock* block, Also also) {
    if (block == nullptr) return countRun(run, result, also);
    return countRun(run, result, [block, also](const std::uint8_t* entry) {
        block->take(entry);
        also(entry);
    });
}

// One loop for each kind of top list, and one without.
const std::uint8_t* countWithTop(std::span<const std::uint8_t> run, ScanResult& result,
                                 TopFiles* top, PackedBlock* block) {
    if (top == nullptr) return countKeeping(run, result, block, [](const std::uint8_t*) {});
    if (top->by() == RankBy::Downloads) {
        return countKeeping(run, result, block, [top](const std::uint8_t* entry) {
            top->offerCounted<RankBy::Downloads>(entry);
        });
    }
    return countKeeping(run, result, block, [top](const std::uint8_t* entry) {
        top->offerCounted<RankBy::Size>(entry);
    });
}

// What the scan carries from one block of entries to the next. Made by a
// constructor, since a brace-made one is cleared whole, the packed block's
// twenty kilobytes too.
struct ScanState {
    ScanState(Catalogue& catalogue_, ScanResult& result_, const ScanKeepers& keepers_)
        : catalogue(catalogue_), result(result_), keepers(keepers_) {}

    Catalogue& catalogue;
    ScanResult& result;
    const ScanKeepers& keepers;
    LastCountedName lastCounted;
    PackedBlock block;
};

// Counts the entries up to `blockEnd`; returns how far the scan got.
std::int32_t scanBlock(ScanState& scan, std::int32_t read, std::int32_t blockEnd) {
    Catalogue& catalogue = scan.catalogue;
    const ScanKeepers& keepers = scan.keepers;
    PackedBlock* packing = keepers.states != nullptr ? &scan.block : nullptr;
    bool ended = false;
    while (read < blockEnd) {
        std::span<const std::uint8_t> run =
            catalogue.nextEntries(static_cast<std::size_t>(blockEnd - read));
        // Past the end of the file every entry reads as zeros: none counts.
        if (run.empty()) {
            ended = true;
            break;
        }
        if (const std::uint8_t* entry = countWithTop(run, scan.result, keepers.top, packing)) {
            scan.lastCounted.take(entry);
        }
        read += static_cast<std::int32_t>(run.size() / Layout::entrySize);
    }
    if (packing != nullptr) scan.block.handTo(*keepers.states);
    return ended ? blockEnd : read;
}

}  // namespace

const AreaTotals& ScanResult::area(int slot) const {
    static const AreaTotals none;
    return slot >= 0 && static_cast<std::size_t>(slot) < areas.size()
               ? areas[static_cast<std::size_t>(slot)]
               : none;
}

ScanResult scanCatalogue(const DosNames& names, const std::string& catalogueDir,
                         StepBoundary& steps, ScanProgress* progress, ScanKeepers keepers) {
    ScanResult result;
    Catalogue catalogue(steps, progress);
    const std::int32_t entryCount = catalogue.open(names, catalogueDir);
    result.entryCount = entryCount;
    if (keepers.states != nullptr) keepers.states->expect(entryCount);
    ScanState scan(catalogue, result, keepers);
    std::int32_t read = 0;
    while (read < entryCount) {
        steps.step();
        if (catalogue.exhausted()) break;
        std::int32_t blockEnd = static_cast<std::int32_t>(
            std::min<std::int64_t>(entryCount, std::int64_t{read} + entriesPerBlock));
        read = scanBlock(scan, read, blockEnd);
        if (progress != nullptr) progress->scanned(read, entryCount, scan.lastCounted.padded());
    }
    // Every entry left after the end of the file reads as zeros and counts
    // for nothing, and even a catalogue without entries is scanned to its
    // end: the bar goes to its end at once.
    std::int32_t total = std::max(entryCount, 1);
    if (progress != nullptr && read < total) {
        progress->scanned(total, total, read > 0 ? scan.lastCounted.padded() : "");
    }
    catalogue.close();
    return result;
}

}  // namespace tally
