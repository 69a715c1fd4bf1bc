/*
 * Checks how a DOS file name becomes a path on this machine, using a working directory for names
 * without a drive and one variable for each drive letter. A resolved name carries either a path
 * with failure 0 or a DOS-style failure number.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tally {
namespace {

using testing::TempDir;

TEST(DosNames, MapsDrivesBackslashesAndCaseToPathsOfThisMachine) {
    TempDir root;
    root.makeDirectory("host/files");
    std::ofstream(root.file("host/files/allfiles.dat")) << "x";
    root.makeDirectory("work");
    // D ends in a slash and C does not, yet both must join with a single separator.
    DosNames names(root.file("work"), {{"TALLYMAN_DRIVE_C", root.path()},
                                       {"TALLYMAN_DRIVE_D", root.path() + "/host/"}});
    struct Case {
        const char* dosName;
        std::string path;
    };
    // Parts that exist take their spelling on disk, whatever case was asked for. Parts that do not
    // exist, such as NEW\BULL.SCR, keep the case given, so new files can be named. Doubled
    // backslashes count as one.
    const Case cases[] = {
        {"C:\\HOST\\FILES\\ALLFILES.DAT", root.file("host/files/allfiles.dat")},
        {"c:\\Host\\Files\\AllFiles.Dat", root.file("host/files/allfiles.dat")},
        {"C:\\HOST\\FILES\\", root.file("host/files/")},
        {"D:FILES\\ALLFILES.DAT", root.file("host/files/allfiles.dat")},
        {"C:\\HOST\\NEW\\BULL.SCR", root.file("host/NEW/BULL.SCR")},
        {"C:\\HOSTALLFILES.DAT", root.file("HOSTALLFILES.DAT")},
        {"MAKEWILD.DAT", root.file("work/MAKEWILD.DAT")},
        {"..\\HOST\\FILES\\ALLFILES.DAT", root.file("work/../host/files/allfiles.dat")},
        {"C:\\\\HOST\\\\FILES", root.file("host/files")},
    };
    for (const Case& c : cases) {
        ResolvedName resolved = names.resolve(c.dosName);
        EXPECT_EQ(resolved.failure, 0) << c.dosName;
        EXPECT_EQ(resolved.path, c.path) << c.dosName;
    }
}

TEST(DosNames, ADriveWithoutADirectoryIsPathNotFound) {
    DosNames names(".", {{"TALLYMAN_DRIVE_C", "/tmp"}, {"TALLYMAN_DRIVE_E", ""}});
    // E is set but empty and F is not set at all; both give 76.
    EXPECT_EQ(names.resolve("E:\\BULL\\X.SCR").failure, 76);
    EXPECT_EQ(names.resolve("F:\\BULL\\X.SCR").failure, 76);
    EXPECT_EQ(names.resolve("C:\\X").failure, 0);
}

TEST(DosNames, ANameHoldingANulByteIsABadFileName) {
    DosNames names(".", {});
    // The explicit length 7 keeps the characters after the NUL, where a plain literal would end at
    // "BULL".
    EXPECT_EQ(names.resolve(std::string("BULL\0X\\", 7)).failure, 64);
}

TEST(DosNames, AbsoluteNamesWithoutADriveStartAtTheRoot) {
    DosNames names("/somewhere", {});
    EXPECT_EQ(names.resolve("\\tmp\\X").path, "/tmp/X");
}

}  // namespace
}  // namespace tally
