// FILEAREA.DAT, the file-area definitions, open while the bulletin's area
// rows are written: it gives each area's name.
#pragma once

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
    ReadOnlyFile file_;
    std::string path_;
};

}  // namespace tally
