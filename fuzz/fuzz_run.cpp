// A whole quiet run over fuzzed host files in a temporary board. A run may
// end with any report, but must not crash, hang or read out of bounds, and
// it may write nothing but the two bulletin files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/host_board.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

// Keeps the bulletin in memory and stops at any other file name. The
// bulletin directory is a plain prefix, so "C:\HOST" gives "HOSTBULL.SCR".
class BulletinOnly : public tally::OutputFiles {
  public:
    std::unique_ptr<tally::OutputFile> make() override { return std::make_unique<File>(); }
    tally::Failure holdDirectory(const std::string& path,
                                 std::unique_ptr<tally::OutputDirectory>& held,
                                 std::string&) override {
        if (!path.ends_with("BULL.SCR")) __builtin_trap();
        held = std::make_unique<Directory>();
        return tally::Failure::None;
    }
    tally::Failure flushDirectoryOf(const std::string&) override { __builtin_trap(); }

  private:
    struct Directory : tally::OutputDirectory {
        tally::Failure flush() override { return tally::Failure::None; }
    };
    struct File : tally::OutputFile {
        tally::Failure create(const std::string& path) override {
            if (!path.ends_with("BULL.SCR") && !path.ends_with("BULL.BBS")) __builtin_trap();
            return tally::Failure::None;
        }
        tally::Failure write(std::string_view bytes) override {
            written += bytes.size();
            return tally::Failure::None;
        }
        tally::Failure close() override { return tally::Failure::None; }
        tally::Failure replace() override { return tally::Failure::None; }
        tally::Restored restore() override { return {}; }
        std::size_t written = 0;
    };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tally::testing::TempDir board;
    tally::board::HostFiles files = tally::board::unpackHostFiles(data, size);
    tally::board::writeFile(board.file("MAKEWILD.DAT"), files.configuration);
    tally::board::writeFile(board.file("CONFDESC.DAT"), files.conferences);
    tally::board::writeFile(board.file("FILEAREA.DAT"), files.fileAreas);
    tally::board::writeFile(board.file("ALLFILES.DAT"), files.catalogue);
    BulletinOnly bulletin;
    tally::testing::ProgramRun run;
    run.terminal.viewer = false;
    run.workingDirectory = board.path();
    run.outputFiles = &bulletin;
    int status = run.run({"BULL", "-Q"});
    if (status < 0 || status > 5) __builtin_trap();
    return 0;
}
