#include "history/since_lists.h"

#include <algorithm>
#include <cstring>

namespace tally {

namespace {

ListRow fileAt(const EntryStates& current, const SinceBaseline& since, std::size_t at) {
    const std::uint8_t* state = current.at(at);
    std::span<const std::uint8_t> name = PackedState::name(state);
    ListRow file;
    file.fileName.assign(name.begin(), name.end());
    file.area = PackedState::area(state);
    file.kbytes = PackedState::kbytes(state);
    file.downloads = PackedState::downloads(state);
    // A comparison that reckons no gains (RunHistory::sinceRun) has none.
    file.gained = at < since.gained.size() ? since.gained[at] : 0;
    file.place = static_cast<std::int64_t>(at);
    return file;
}

// The latest arrival first; of one time, the earlier entry, or the later
// one for the feed.
bool arrivedLater(const ListRow& a, const ListRow& b) {
    return a.firstSeen != b.firstSeen ? a.firstSeen > b.firstSeen : a.place < b.place;
}

bool arrivedLaterLastFirst(const ListRow& a, const ListRow& b) {
    return a.firstSeen != b.firstSeen ? a.firstSeen > b.firstSeen : a.place > b.place;
}

bool gainedMore(const ListRow& a, const ListRow& b) {
    return a.gained != b.gained ? a.gained > b.gained : a.place < b.place;
}

bool listed(const EntryStates& current, const AreaFilter& areas, std::size_t at) {
    return areas.selects(PackedState::area(current.at(at)));
}

// The best `rows` of `files` by `better`, and how many were left out.
template <typename Better>
SinceList bestOf(std::vector<ListRow> files, int rows, Better better) {
    std::size_t kept = std::min(files.size(), static_cast<std::size_t>(rows));
    std::partial_sort(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(kept), files.end(),
                      better);
    SinceList list{std::move(files), 0};
    list.more = static_cast<std::int64_t>(list.files.size() - kept);
    list.files.resize(kept);
    return list;
}

// The new files of the selected areas, each ranked by when it arrived.
std::vector<ListRow> arrivals(const EntryStates& current, const SinceBaseline& since,
                              const std::vector<FirstSeen>& firstSeen, const AreaFilter& areas) {
    std::vector<ListRow> files;
    for (const FirstSeen& seen : firstSeen) {
        if (!listed(current, areas, seen.at)) continue;
        files.push_back(fileAt(current, since, seen.at));
        files.back().firstSeen = seen.time;
    }
    return files;
}

}  // namespace

SinceList newFiles(const EntryStates& current, const SinceBaseline& since,
                   const std::vector<FirstSeen>& firstSeen, int rows, const AreaFilter& areas) {
    return bestOf(arrivals(current, since, firstSeen, areas), rows, arrivedLater);
}

std::vector<ListRow> feedFiles(const EntryStates& current, const SinceBaseline& since,
                               const std::vector<FirstSeen>& firstSeen, int rows,
                               const AreaFilter& areas) {
    return bestOf(arrivals(current, since, firstSeen, areas), rows, arrivedLaterLastFirst).files;
}

SinceList hotFiles(const EntryStates& current, const SinceBaseline& since, int rows,
                   const AreaFilter& areas) {
    std::vector<ListRow> files;
    for (std::size_t at = 0; at < since.gained.size(); ++at) {
        if (since.gained[at] > 0 && listed(current, areas, at)) {
            files.push_back(fileAt(current, since, at));
        }
    }
    return bestOf(std::move(files), rows, gainedMore);
}

}  // namespace tally
