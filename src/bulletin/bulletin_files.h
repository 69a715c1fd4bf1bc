// The two bulletin files, open together while the bulletin is written, and
// the hold on their directory from before the first is created until both
// have replaced the old ones. Each operation runs under its guard.
#pragma once

#include <memory>
#include <string>

#include "bulletin/bulletin_lines.h"
#include "console/console.h"
#include "platform/dos_names.h"
#include "platform/output_file.h"

namespace tally {

class BulletinFiles {
  public:
    // Waits a few seconds, with step boundaries, while another run holds
    // the directory.
    BulletinFiles(Console& console, const DosNames& names, OutputFiles& outputFiles,
                  const std::string& baseName);

    // The colour bulletin's line first, then the plain one's.
    void writeBulletinLine(const BulletinLine& line);
    // Both files or neither: when the plain bulletin cannot take its place,
    // the colour one gives its place back.
    void closeAndReplace();

  private:
    std::string scrName_;
    std::string bbsName_;
    std::unique_ptr<OutputDirectory> directory_;
    std::unique_ptr<OutputFile> scr_;
    std::unique_ptr<OutputFile> bbs_;
};

}  // namespace tally
