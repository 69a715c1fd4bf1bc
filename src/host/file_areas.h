// FILEAREA.DAT, the file-area definitions, open while the bulletin's area
// rows are written: it gives each area's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "files/dos_names.h"
#include "files/read_only_file.h"

namespace tally {

class FileAreas {
  public:
    explicit FileAreas(const DosNames& names);

    // The area's name as the record holds it: its first L characters.
    std::string rawName(int area);
    void close();

  private:
    // Reads the records from `area`'s on, a few dozen at once: a run asks
    // for the names mostly in order, and a read of each record was a system
    // call each.
    void readRecordsFrom(int area);

    ReadOnlyFile file_;
    std::string path_;
    std::unique_ptr<std::uint8_t[]> records_;  // as read, from firstArea_'s record on
    std::size_t recordsPresent_ = 0;           // of them, as far as the file went
    int firstArea_ = 0;
};

}  // namespace tally
