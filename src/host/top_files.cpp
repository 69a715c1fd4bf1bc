#include "host/top_files.h"

#include <algorithm>

#include "host/counted_entry.h"
#include "host/host_fields.h"

namespace tally {

namespace {

using Layout = CatalogueLayout;

// Higher figures first; of equal figures the earlier entry.
bool better(const TopFile& a, const TopFile& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.index < b.index;
}

}  // namespace

std::string TopFile::name() const {
    return textField(nameField);
}

TopFiles::TopFiles(TopKind by, int rows, const AreaFilter& areas)
    : by_(by), rows_(static_cast<std::size_t>(rows)), areas_(areas) {
    kept_.reserve(rows_);
}

void TopFiles::offer(std::span<const std::uint8_t> run) {
    if (by_ == TopKind::Downloads) {
        offerBy<TopKind::Downloads>(run);
    } else {
        offerBy<TopKind::Size>(run);
    }
}

template <TopKind by>
void TopFiles::offerBy(std::span<const std::uint8_t> run) {
    for (std::size_t at = 0; at < run.size(); at += Layout::entrySize, ++offered_) {
        const std::uint8_t* entry = run.data() + at;
        if (!isCounted(entry)) continue;
        std::int64_t rank = by == TopKind::Downloads ? int16At(entry + Layout::downloads)
                                                     : int32At(entry + Layout::size);
        // A later entry must be strictly better than the worst kept.
        if (kept_.size() == rows_ && rank <= kept_.front().rank) continue;
        std::int16_t area = int16At(entry + Layout::area);
        if (area < 0 || area > highestAreaSlot || !areas_[static_cast<std::size_t>(area)]) continue;
        take(entry, rank, offered_);
    }
}

void TopFiles::take(const std::uint8_t* entry, std::int64_t rank, std::int64_t index) {
    if (kept_.size() == rows_) {
        std::pop_heap(kept_.begin(), kept_.end(), better);
        kept_.pop_back();
    }
    TopFile file{};
    std::copy_n(entry + Layout::fileName.offset, file.nameField.size(), file.nameField.begin());
    file.area = int16At(entry + Layout::area);
    file.size = int32At(entry + Layout::size);
    file.downloads = int16At(entry + Layout::downloads);
    file.rank = rank;
    file.index = index;
    kept_.push_back(file);
    std::push_heap(kept_.begin(), kept_.end(), better);
}

std::vector<TopFile> TopFiles::listed() const {
    std::vector<TopFile> files = kept_;
    std::sort(files.begin(), files.end(), better);
    return files;
}

}  // namespace tally
