#include "host/catalogue.h"

#include <algorithm>
#include <cstring>

#include "core/file_guard.h"
#include "host/host_fields.h"
#include "host/host_files.h"
#include "host/presence_test.h"

namespace tally {

namespace {

using Layout = CatalogueLayout;

FileGuard guard(LineLabel label) {
    return {label, catalogueName, GuardKind::AccessFailure};
}

}  // namespace

std::int32_t Catalogue::open(const DosNames& names, const std::string& catalogueDir) {
    ResolvedName path = names.resolve(catalogueDir + std::string(catalogueName));
    presenceTest(path, guard(LineLabel::CataloguePresenceOpen),
                 guard(LineLabel::CataloguePresenceClose));

    guard(LineLabel::CatalogueOpen).check(file_.open(path.path));
    std::uint8_t header[Layout::header.size];
    guard(LineLabel::CatalogueHeader).check(file_.readAt(Layout::header.offset, header));
    guard(LineLabel::CatalogueSeek).check(file_.seek(Layout::entrySize));
    buffer_.resize(Layout::entrySize * entriesPerBlock);
    return int32At(header + Layout::entryCountInHeader);
}

CatalogueEntry Catalogue::readEntry() {
    constexpr std::size_t entrySize = Layout::entrySize;
    if (filled_ - position_ < entrySize && !ended_) refill();
    const std::uint8_t* bytes = zeros_.data();
    if (filled_ - position_ >= entrySize) {
        bytes = buffer_.data() + position_;
        position_ += entrySize;
    } else if (position_ < filled_) {
        // The file ends inside this entry: the missing bytes read as 0.
        partial_.fill(0);
        std::memcpy(partial_.data(), buffer_.data() + position_, filled_ - position_);
        bytes = partial_.data();
        position_ = filled_;
    }
    const std::uint8_t* name = bytes + Layout::fileName.offset;
    CatalogueEntry entry{
        .leadField = int32At(bytes + Layout::leadField),
        .size = int32At(bytes + Layout::size),
        .fileName = {reinterpret_cast<const char*>(name + 1),
                     std::min<std::size_t>(name[0], Layout::fileName.size - 1)},
        .paddedName = {},
        .downloads = int16At(bytes + Layout::downloads),
        .area = int16At(bytes + Layout::area),
        .marker = {bytes[Layout::marker], bytes[Layout::marker + 1]},
    };
    std::memcpy(entry.paddedName, name + 1, sizeof entry.paddedName);
    for (std::size_t i = entry.fileName.size(); i < sizeof entry.paddedName; ++i) {
        entry.paddedName[i] = ' ';
    }
    return entry;
}

void Catalogue::refill() {
    std::size_t left = filled_ - position_;
    std::memmove(buffer_.data(), buffer_.data() + position_, left);
    filled_ = left;
    position_ = 0;
    FileGuard readGuard = guard(LineLabel::CatalogueRead);
    while (filled_ < buffer_.size() && !ended_) {
        std::span<std::uint8_t> free = std::span(buffer_).subspan(filled_);
        std::size_t got = 0;
        bool wouldWait = false;
        readGuard.check(file_.readNextIfReady(free, got, ended_, wouldWait));
        if (wouldWait) {
            waiting();
            readGuard.check(file_.readNext(free, got, ended_));
        }
        filled_ += got;
        if (filled_ < buffer_.size() && !ended_) {
            waiting();
            steps_.step();
        }
    }
}

void Catalogue::close() {
    guard(LineLabel::CatalogueClose).check(file_.close());
}

}  // namespace tally
