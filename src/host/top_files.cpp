#include "host/top_files.h"

#include <algorithm>

namespace tally {

namespace {

using Layout = CatalogueLayout;

// Higher figures first; of equal figures the earlier entry.
bool better(const TopFile& a, const TopFile& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.taken < b.taken;
}

}  // namespace

std::string TopFile::name() const {
    return textField(nameField);
}

TopFiles::TopFiles(TopKind by, int rows, const AreaFilter& areas)
    : by_(by), rows_(static_cast<std::size_t>(rows)), areas_(areas) {
    kept_.reserve(rows_);
}

void TopFiles::consider(const std::uint8_t* entry, std::int64_t rank) {
    std::int16_t area = int16At(entry + Layout::area);
    if (!areas_.selects(area)) return;
    if (kept_.size() == rows_) {
        std::pop_heap(kept_.begin(), kept_.end(), better);
        kept_.pop_back();
    }
    TopFile file{};
    std::copy_n(entry + Layout::fileName.offset, file.nameField.size(), file.nameField.begin());
    file.area = area;
    file.size = int32At(entry + Layout::size);
    file.downloads = int16At(entry + Layout::downloads);
    file.rank = rank;
    file.taken = taken_++;
    kept_.push_back(file);
    std::push_heap(kept_.begin(), kept_.end(), better);
    if (kept_.size() == rows_) floor_ = kept_.front().rank;
}

std::vector<TopFile> TopFiles::listed() const {
    std::vector<TopFile> files = kept_;
    std::sort(files.begin(), files.end(), better);
    return files;
}

}  // namespace tally
