#include "host/host_files.h"

#include "core/conversions.h"
#include "core/file_guard.h"
#include "core/run_stop.h"
#include "files/file_errors.h"
#include "files/read_only_file.h"
#include "host/host_fields.h"
#include "host/host_layouts.h"

namespace tally {

namespace {

constexpr GuardKind missing = GuardKind::MissingFile;
constexpr GuardKind access = GuardKind::AccessFailure;

}  // namespace

HostConfig readHostConfig(const DosNames& names) {
    using Layout = ConfigurationLayout;
    constexpr std::string_view name = configurationName;
    ResolvedName path = names.resolve(name);
    ReadOnlyFile file;
    openPresent(file, path, {LineLabel::ConfigPresenceOpen, name, missing});
    std::uint8_t bbsName[Layout::bbsName.size];
    std::uint8_t catalogueDir[Layout::catalogueDir.size];
    std::uint8_t fileAreas[Layout::fileAreaCount.size];
    std::uint8_t node[Layout::nodeNumber.size];
    std::uint8_t conference[Layout::highestConference.size];
    checkAccess({LineLabel::ConfigBbsName, name, access}, path.path,
                file.readAt(Layout::bbsName.offset, bbsName));
    checkAccess({LineLabel::ConfigCatalogueDir, name, access}, path.path,
                file.readAt(Layout::catalogueDir.offset, catalogueDir));
    checkAccess({LineLabel::ConfigFileAreaCount, name, access}, path.path,
                file.readAt(Layout::fileAreaCount.offset, fileAreas));
    checkAccess({LineLabel::ConfigNodeSeek, name, access}, path.path,
                file.seek(Layout::nodeNumber.offset));
    std::size_t nodeBytes = 0;
    bool ended = false;
    checkAccess({LineLabel::ConfigNodeRead, name, access}, path.path,
                file.readNext(node, nodeBytes, ended));
    checkAccess({LineLabel::ConfigHighestConference, name, access}, path.path,
                file.readAt(Layout::highestConference.offset, conference));
    checkAccess({LineLabel::ConfigClose, name, access}, path.path, file.close());

    // A file too short to hold the node byte gives no node number at all.
    if (nodeBytes == 0) throw RunStop::failure(Failure::IllegalFunctionCall, "no node number");
    return HostConfig{
        .bbsName = textField(bbsName),
        .catalogueDir = textField(catalogueDir),
        .nodeNumber = node[0],
        .fileAreaCount = int16At(fileAreas),
        .highestConference = int16At(conference),
    };
}

bool isUsableConference(std::int16_t conference, std::int16_t highestConference) {
    return conference <= highestConference;
}

std::string lookupBulletinDir(const DosNames& names, std::int16_t conference) {
    using Layout = ConferencesLayout;
    constexpr std::string_view name = conferencesName;
    std::int32_t offset =
        Layout::recordSize * std::int32_t{conference} + Layout::bulletinDir.offset;
    ResolvedName path = names.resolve(name);
    ReadOnlyFile file;
    openPresent(file, path, {LineLabel::ConferencesPresenceOpen, name, missing});
    std::uint8_t field[Layout::bulletinDir.size];
    checkAccess({LineLabel::ConferencesRead, name, access}, path.path, file.readAt(offset, field));
    checkAccess({LineLabel::ConferencesClose, name, access}, path.path, file.close());
    return textField(field);
}

std::int16_t applyNodeOverride(std::int16_t nodeNumber,
                               const std::map<std::string, std::string>& variables) {
    auto found = variables.find(std::string(nodeNumberVariable));
    double value = parseNumber(found == variables.end() ? "" : found->second);
    return value == 0 ? nodeNumber : roundHalfEven(value);
}

void checkFileAreasPresent(const DosNames& names) {
    presenceTest(names.resolve(fileAreasName),
                 {LineLabel::FileAreasPresenceOpen, fileAreasName, missing},
                 {LineLabel::FileAreasPresenceClose, fileAreasName, missing});
}

void presenceTest(const ResolvedName& name, const FileGuard& open, const FileGuard& close) {
    ReadOnlyFile file;
    openPresent(file, name, open);
    checkAccess(close, name.path, file.close());
}

void openPresent(ReadOnlyFile& file, const ResolvedName& name, const FileGuard& open) {
    open.check(name.failure, unresolvedNote(name));
    checkAccess(open, name.path, file.open(name.path));
}

}  // namespace tally
