#include "host/host_files.h"

#include <cstring>

#include "console/run_stop.h"
#include "driver/failures.h"

namespace tally {

namespace {

constexpr std::size_t entriesPerBlock = 1024;  // about 300 KiB a read

// Opens and closes a host file at once: a missing file is never created.
void presenceTest(const ResolvedName& name, const FileGuard& open, const FileGuard& close) {
    open.check(name);
    ReadOnlyFile file;
    open.check(file.open(name.path));
    close.check(file.close());
}

}  // namespace

std::string textField(std::span<const std::uint8_t> field) {
    std::size_t length = std::min<std::size_t>(field[0], field.size() - 1);
    return std::string(reinterpret_cast<const char*>(field.data() + 1), length);
}

std::int16_t int16At(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

std::int32_t int32At(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

HostConfig readHostConfig(const DosNames& names) {
    constexpr GuardKind missing = GuardKind::MissingFile;
    constexpr GuardKind access = GuardKind::AccessFailure;
    constexpr std::string_view name = configurationName;
    ResolvedName path = names.resolve(name);
    presenceTest(path, {1190, name, missing}, {1200, name, missing});

    ReadOnlyFile file;
    FileGuard{1210, name, access}.check(file.open(path.path));
    std::uint8_t bbsName[31], catalogueDir[68], fileAreas[2], node[1], conference[2];
    FileGuard{1220, name, access}.check(file.readAt(64, bbsName));
    FileGuard{1230, name, access}.check(file.readAt(95, catalogueDir));
    FileGuard{1235, name, access}.check(file.readAt(801, fileAreas));
    FileGuard{1236, name, access}.check(file.seek(794));
    std::size_t nodeBytes = 0;
    bool ended = false;
    FileGuard{1238, name, access}.check(file.readNext(node, nodeBytes, ended));
    FileGuard{1240, name, access}.check(file.readAt(803, conference));
    FileGuard{1245, name, access}.check(file.close());

    // A file too short to hold the node byte gives no node number at all.
    if (nodeBytes == 0) throw RunStop::failure(IllegalFunctionCall, "no node number");
    return HostConfig{
        .bbsName = textField(bbsName),
        .catalogueDir = textField(catalogueDir),
        .nodeNumber = node[0],
        .fileAreaCount = int16At(fileAreas),
        .highestConference = int16At(conference),
    };
}

std::string lookupBulletinDir(const DosNames& names, std::int16_t conference) {
    constexpr std::string_view name = conferencesName;
    std::int32_t offset = 600 * std::int32_t{conference} + 179;
    ResolvedName path = names.resolve(name);
    presenceTest(path, {1140, name, GuardKind::MissingFile}, {1150, name, GuardKind::MissingFile});

    ReadOnlyFile file;
    std::uint8_t field[68];
    FileGuard{1160, name, GuardKind::AccessFailure}.check(file.open(path.path));
    FileGuard{1170, name, GuardKind::AccessFailure}.check(file.readAt(offset, field));
    FileGuard{1180, name, GuardKind::AccessFailure}.check(file.close());
    return textField(field);
}

void checkFileAreasPresent(const DosNames& names) {
    presenceTest(names.resolve(fileAreasName), {1000, fileAreasName, GuardKind::MissingFile},
                 {1010, fileAreasName, GuardKind::MissingFile});
}

std::int32_t Catalogue::open(const DosNames& names, const std::string& catalogueDir) {
    constexpr std::string_view name = catalogueName;
    constexpr GuardKind access = GuardKind::AccessFailure;
    ResolvedName path = names.resolve(catalogueDir + std::string(name));
    presenceTest(path, {1020, name, access}, {1030, name, access});

    FileGuard{1040, name, access}.check(file_.open(path.path));
    std::uint8_t header[12];
    FileGuard{1050, name, access}.check(file_.readAt(0, header));
    FileGuard{1060, name, access}.check(file_.seek(catalogueEntrySize));
    buffer_.resize(catalogueEntrySize * entriesPerBlock);
    return int32At(header + 8);
}

CatalogueEntry Catalogue::readEntry() {
    if (filled_ - position_ < catalogueEntrySize && !ended_) refill();
    const std::uint8_t* bytes = zeros_.data();
    if (filled_ - position_ >= catalogueEntrySize) {
        bytes = buffer_.data() + position_;
        position_ += catalogueEntrySize;
    } else if (position_ < filled_) {
        // The file ends inside this entry: the missing bytes read as 0.
        partial_.fill(0);
        std::memcpy(partial_.data(), buffer_.data() + position_, filled_ - position_);
        bytes = partial_.data();
        position_ = filled_;
    }
    CatalogueEntry entry{
        .leadField = int32At(bytes),
        .size = int32At(bytes + 4),
        .fileName = {reinterpret_cast<const char*>(bytes + 9), std::min<std::size_t>(bytes[8], 12)},
        .paddedName = {},
        .downloads = int16At(bytes + 139),
        .area = int16At(bytes + 143),
        .marker = {bytes[291], bytes[292]},
    };
    std::memcpy(entry.paddedName, bytes + 9, sizeof entry.paddedName);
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
    FileGuard guard{1070, catalogueName, GuardKind::AccessFailure};
    while (filled_ < buffer_.size() && !ended_) {
        std::span<std::uint8_t> free = std::span(buffer_).subspan(filled_);
        std::size_t got = 0;
        bool wouldWait = false;
        guard.check(file_.readNextIfReady(free, got, ended_, wouldWait));
        if (wouldWait) {
            // The disk or a writer keeps us waiting: the screen shows where we are.
            console_.refresh();
            guard.check(file_.readNext(free, got, ended_));
        }
        filled_ += got;
        if (filled_ < buffer_.size() && !ended_) {
            // The data comes slowly (a pipe, a signal): show the screen before waiting on.
            console_.refresh();
            console_.step();
        }
    }
}

void Catalogue::close() {
    FileGuard{1080, catalogueName, GuardKind::AccessFailure}.check(file_.close());
}

}  // namespace tally
