// The host's configuration MAKEWILD.DAT and conference descriptions
// CONFDESC.DAT as this program reads them, and the presence test of the
// file-area definitions FILEAREA.DAT. Each read takes a fixed number of
// bytes at a fixed offset under its guard; bytes past the end of a file read
// as 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/file_guard.h"
#include "files/dos_names.h"
#include "files/read_only_file.h"

namespace tally {

inline constexpr std::string_view configurationName = "MAKEWILD.DAT";
inline constexpr std::string_view conferencesName = "CONFDESC.DAT";
inline constexpr std::string_view fileAreasName = "FILEAREA.DAT";
inline constexpr std::string_view catalogueName = "ALLFILES.DAT";

struct HostConfig {
    std::string bbsName;
    std::string catalogueDir;
    std::int16_t nodeNumber = 0;
    std::int16_t fileAreaCount = 0;
    std::int16_t highestConference = 0;
};

// The environment variable that gives the node number over the configuration's.
inline constexpr std::string_view nodeNumberVariable = "WCNODEID";
HostConfig readHostConfig(const DosNames& names);
// True when the conference may be used: not above the host's highest one.
bool isUsableConference(std::int16_t conference, std::int16_t highestConference);
// The bulletin directory of a conference: a prefix of the bulletin's names.
std::string lookupBulletinDir(const DosNames& names, std::int16_t conference);
// A non-zero WCNODEID replaces the node number; beyond 16 bits is failure 6.
std::int16_t applyNodeOverride(std::int16_t nodeNumber,
                               const std::map<std::string, std::string>& variables);
void checkFileAreasPresent(const DosNames& names);

// The presence test of a host file: opened and closed at once, so that a
// missing file is reported, and never created, before it is read.
void presenceTest(const ResolvedName& name, const FileGuard& open, const FileGuard& close);
// The presence test of a host file read at once: the file it opens is the
// one read, since a second open would only repeat its answer.
void openPresent(ReadOnlyFile& file, const ResolvedName& name, const FileGuard& open);

}  // namespace tally
