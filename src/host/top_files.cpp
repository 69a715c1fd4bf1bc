#include "host/top_files.h"

#include <algorithm>

namespace tally {

namespace {

using Layout = CatalogueLayout;

// Higher figures first; of equal figures the earlier entry.
bool better(const TopFiles::Kept& a, const TopFiles::Kept& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.order < b.order;
}

}  // namespace

TopFiles::TopFiles(RankBy by, int rows, const AreaFilter& areas)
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
    ListRow row;
    row.fileName = textField(std::span(entry + Layout::fileName.offset, Layout::fileName.size));
    row.area = area;
    row.kbytes = int32At(entry + Layout::size);
    row.downloads = int16At(entry + Layout::downloads);
    kept_.push_back({rank, order_++, std::move(row)});
    std::push_heap(kept_.begin(), kept_.end(), better);
    if (kept_.size() == rows_) floor_ = kept_.front().rank;
}

std::vector<ListRow> TopFiles::listed() const {
    std::vector<Kept> files = kept_;
    std::sort(files.begin(), files.end(), better);
    std::vector<ListRow> rows;
    for (Kept& file : files) rows.push_back(std::move(file.row));
    return rows;
}

}  // namespace tally
