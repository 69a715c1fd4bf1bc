#include "host/file_areas.h"

#include <algorithm>

#include "core/file_guard.h"
#include "files/file_errors.h"
#include "host/host_fields.h"
#include "host/host_files.h"
#include "host/host_layouts.h"

namespace tally {

FileAreas::FileAreas(const DosNames& names) {
    ResolvedName path = names.resolve(fileAreasName);
    // Its presence was tested before the scan: gone by now, it is reported
    // as missing, as it would have been then.
    FileGuard guard{LineLabel::FileAreasOpen, fileAreasName, GuardKind::MissingFile};
    guard.check(path.failure, unresolvedNote(path));
    checkAccess(guard, path.path, file_.open(path.path));
    path_ = path.path;
}

namespace {

using Layout = FileAreasLayout;

constexpr int recordsRead = 32;
constexpr std::size_t recordsSize = std::size_t{recordsRead} * Layout::recordSize;

}  // namespace

void FileAreas::readRecordsFrom(int area) {
    // Made once and not cleared: the read writes what the file holds, and
    // only that is kept.
    if (!records_) records_ = std::make_unique_for_overwrite<std::uint8_t[]>(recordsSize);
    std::size_t present = 0;
    checkAccess({LineLabel::FileAreasRead, fileAreasName, GuardKind::AccessFailure}, path_,
                file_.readAt(std::int64_t{Layout::recordSize} * (area - 1),
                             {records_.get(), recordsSize}, &present));
    recordsPresent_ = present;
    firstArea_ = area;
}

std::string FileAreas::rawName(int area) {
    // What is past the end of the file stays past it for the run.
    bool held = firstArea_ >= 1 && area >= firstArea_ && area - firstArea_ < recordsRead;
    if (!held) readRecordsFrom(area);
    std::size_t start =
        std::min(std::size_t{Layout::recordSize} * static_cast<std::size_t>(area - firstArea_),
                 recordsPresent_);
    std::size_t present = recordsPresent_ - start;
    // A record cut short by the end of the file names the area with what is there.
    std::size_t nameBytes = std::clamp<std::size_t>(present, 1, Layout::name.size);
    std::uint8_t name[Layout::name.size] = {};
    std::copy_n(records_.get() + start, std::min(present, nameBytes), name);
    return textField(std::span<const std::uint8_t>(name, nameBytes));
}

void FileAreas::close() {
    checkAccess({LineLabel::FileAreasClose, fileAreasName, GuardKind::AccessFailure}, path_,
                file_.close());
}

}  // namespace tally
