#include "files/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "board/host_board.h"
#include "support/temp_dir.h"

namespace tally {
namespace {

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// A replaced file keeps its mode whatever the umask; a file made where
// there was none, or in a link's place, takes the umask's.
TEST(ReplacementFile, KeepsTheOldModeAndGivesANewFileTheUmasks) {
    testing::TempDir dir;
    std::string old = dir.file("OLD.SCR");
    board::writeFile(old, {'o'});
    ASSERT_EQ(::chmod(old.c_str(), 0604), 0);
    std::string linked = dir.file("LINK.SCR");
    std::filesystem::create_symlink(old, linked);
    const std::pair<std::string, mode_t> cases[] = {
        {old, 0604}, {dir.file("NEW.SCR"), 0640}, {linked, 0640}};
    mode_t before = ::umask(027);
    for (const auto& [path, mode] : cases) {
        ReplacementFile file;
        ASSERT_EQ(file.create(path), Failure::None) << path;
        ASSERT_EQ(file.write("new"), Failure::None) << path;
        ASSERT_EQ(file.close(), Failure::None) << path;
        ASSERT_EQ(file.replace(), Failure::None) << path;
        EXPECT_EQ(modeOf(path), mode) << path;
    }
    ::umask(before);
}

}  // namespace
}  // namespace tally
