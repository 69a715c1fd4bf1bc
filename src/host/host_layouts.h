// Where the program's fields sit in the host's files: one table a file,
// offsets and sizes in bytes. Numbers are little-endian; a text is a length
// byte and the characters after it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tally {

struct FieldAt {
    std::int32_t offset;
    std::size_t size;
};

// MAKEWILD.DAT, the configuration.
struct ConfigurationLayout {
    static constexpr FieldAt bbsName{64, 31};
    static constexpr FieldAt catalogueDir{95, 68};  // put in front of "ALLFILES.DAT"
    static constexpr FieldAt nodeNumber{794, 1};
    static constexpr FieldAt fileAreaCount{801, 2};
    static constexpr FieldAt highestConference{803, 2};
};

// CONFDESC.DAT, one record a conference, conference 0 first.
struct ConferencesLayout {
    static constexpr std::int32_t recordSize = 600;
    static constexpr FieldAt bulletinDir{179, 68};  // within the record
};

// FILEAREA.DAT, one record an area, area 1 first.
struct FileAreasLayout {
    static constexpr std::int32_t recordSize = 303;
    static constexpr FieldAt name{0, 31};  // within the record
};

// ALLFILES.DAT, the catalogue: a header, then entry k at k x entrySize.
struct CatalogueLayout {
    static constexpr FieldAt header{0, 12};
    static constexpr std::size_t entryCountInHeader = 8;  // int32
    static constexpr std::size_t entrySize = 297;
    // Within an entry:
    static constexpr std::size_t leadField = 0;  // int32; 0 for a counted entry
    static constexpr std::size_t size = 4;       // int32
    static constexpr FieldAt fileName{8, 13};
    static constexpr std::size_t downloads = 139;  // int16
    static constexpr std::size_t area = 143;       // int16
    static constexpr std::size_t marker = 291;     // two bytes, "#" and 1 for a counted entry
};

}  // namespace tally
