// The host's files as this program reads them: the configuration
// MAKEWILD.DAT, the conference descriptions CONFDESC.DAT, the file-area
// definitions FILEAREA.DAT and the catalogue ALLFILES.DAT. Each read takes a
// fixed number of bytes at a fixed offset under its guard; bytes past the
// end of a file read as 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "platform/dos_names.h"
#include "platform/read_only_file.h"

namespace tally {

inline constexpr std::string_view fileAreasName = "FILEAREA.DAT";
inline constexpr std::string_view configurationName = "MAKEWILD.DAT";
inline constexpr std::string_view conferencesName = "CONFDESC.DAT";
inline constexpr std::string_view catalogueName = "ALLFILES.DAT";

struct HostConfig {
    std::string bbsName;
    std::string catalogueDir;
    std::int16_t nodeNumber = 0;
    std::int16_t fileAreaCount = 0;
    std::int16_t highestConference = 0;
};

// A text field: a length byte and up to `size` characters, taken unchanged.
std::string textField(std::span<const std::uint8_t> field);
std::int16_t int16At(const std::uint8_t* bytes);
std::int32_t int32At(const std::uint8_t* bytes);

HostConfig readHostConfig(const DosNames& names);
// The bulletin directory of a conference: a prefix of the bulletin's names.
std::string lookupBulletinDir(const DosNames& names, std::int16_t conference);
void checkFileAreasPresent(const DosNames& names);

inline constexpr std::size_t catalogueEntrySize = 297;

struct CatalogueEntry {
    std::int32_t leadField;
    std::int32_t size;
    std::string_view fileName;  // valid until the next entry is read
    char paddedName[12];        // fileName padded with blanks to 12 characters
    std::int16_t downloads;
    std::int16_t area;
    std::uint8_t marker[2];
};

// The catalogue, read in large blocks: the scan asks for one entry at a time.
class Catalogue {
  public:
    // The console's step boundary is taken when a read was interrupted by a signal.
    explicit Catalogue(Console& console) : console_(console) {}

    // Presence test, open, header and the move to entry 1, each under its guard.
    std::int32_t open(const DosNames& names, const std::string& catalogueDir);
    // The next entry; all zeros once the file has ended.
    CatalogueEntry readEntry();
    // True when no byte of the file is left: every further entry is all zeros.
    bool exhausted() const { return ended_ && position_ == filled_; }
    void close();

  private:
    void refill();

    Console& console_;
    ReadOnlyFile file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    std::array<std::uint8_t, catalogueEntrySize> zeros_{};
    std::array<std::uint8_t, catalogueEntrySize> partial_{};
};

}  // namespace tally
