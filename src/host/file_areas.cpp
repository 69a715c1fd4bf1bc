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

std::string FileAreas::rawName(int area) {
    using Layout = FileAreasLayout;
    std::uint8_t record[Layout::recordSize];
    std::int32_t offset = Layout::recordSize * (area - 1);
    std::size_t present = 0;
    checkAccess({LineLabel::FileAreasRead, fileAreasName, GuardKind::AccessFailure}, path_,
                file_.readAt(offset, record, &present));
    // A record cut short by the end of the file names the area with what is there.
    std::size_t nameBytes = std::clamp<std::size_t>(present, 1, Layout::name.size);
    return textField(std::span<const std::uint8_t>(record, nameBytes));
}

void FileAreas::close() {
    checkAccess({LineLabel::FileAreasClose, fileAreasName, GuardKind::AccessFailure}, path_,
                file_.close());
}

}  // namespace tally
