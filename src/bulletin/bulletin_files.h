// The two bulletin files, open together while the bulletin is written, and
// the hold on their directory from before the first is created until both
// have replaced the old ones. Each operation runs under its guard; what
// else becomes final with them is the output transaction's
// (output_transaction.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/file_guard.h"
#include "core/waiting.h"
#include "files/dos_names.h"
#include "files/output_file.h"
#include "layout/template_render.h"

namespace tally {

class BulletinFiles {
  public:
    // Waits a few seconds while another run holds the directory.
    BulletinFiles(Waiting& waiting, const DosNames& names, OutputFiles& outputFiles,
                  const std::string& baseName);

    // The colour bulletin's line first, then the plain one's; written out
    // as they gather, and before the files are closed.
    void writeBulletinLine(const LaidLine& line);
    // Writes what has gathered, then flushes both files to the disk and
    // closes them.
    void close();
    // Both in place of the old pair; where the second cannot take its
    // place, the first gives its place back.
    void replace();
    // Puts the old pair back: what could not be, for the report's note; ""
    // where all could.
    std::string restore();
    // The new names on the disk, once both are in place.
    Failure flushDirectory();
    // The guard of the last replacement, and the directory it flushes.
    FileGuard replaceGuard() const;
    std::string directoryPath() const;
    // Lets both files go, the old pair's text with them; the hold on the
    // directory goes with this object.
    void release();

  private:
    void writePending();

    OutputFiles& outputFiles_;
    std::string scrName_;
    std::string bbsName_;
    std::string scrPath_;  // of this machine
    std::string bbsPath_;
    std::unique_ptr<OutputDirectory> directory_;
    std::unique_ptr<OutputFile> scr_;
    std::unique_ptr<OutputFile> bbs_;
    std::string scrPending_;  // lines not yet written
    std::string bbsPending_;
};

// What a file that could not be put back left, for a report's note: "";
// and NAME could not be put back (...)", or "" where it was.
std::string unrestoredNote(const std::string& name, const std::string& path,
                           const Restored& restored);
// A report's note, "(PATH: reason)", with what could not be undone inside it.
std::string noteWith(const std::string& note, const std::string& unsaid);

}  // namespace tally
