#include "files/dos_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tally {
namespace {

using testing::TempDir;

struct Case {
    const char* dosName;
    std::string path;
};

void expectResolved(const DosNames& names, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        ResolvedName resolved = names.resolve(c.dosName);
        EXPECT_EQ(failureNumber(resolved.failure), 0) << c.dosName;
        EXPECT_EQ(resolved.path, c.path) << c.dosName;
    }
}

TEST(DosNames, MapsDrivesBackslashesAndCaseToPathsOfThisMachine) {
    TempDir root;
    root.makeDirectory("host/files");
    std::ofstream(root.file("host/files/allfiles.dat")) << "x";
    root.makeDirectory("work");
    root.makeDirectory("BÜLL");  // a copy of the drive names its folders in UTF-8
    root.makeDirectory(
        "\x9a"
        "BER");  // and here the copy kept the code page 437 byte
    DosNames names(root.file("work"), {{"TALLYMAN_DRIVE_C", root.path()},
                                       {"TALLYMAN_DRIVE_D", root.path() + "/host/"}});
    expectResolved(names,
                   {
                       {"C:\\HOST\\FILES\\ALLFILES.DAT", root.file("host/files/allfiles.dat")},
                       {"c:\\Host\\Files\\AllFiles.Dat", root.file("host/files/allfiles.dat")},
                       {"C:\\HOST\\FILES\\", root.file("host/files/")},
                       {"D:FILES\\ALLFILES.DAT", root.file("host/files/allfiles.dat")},
                       {"C:\\HOST\\NEW\\BULL.SCR", root.file("host/NEW/BULL.SCR")},
                       {"C:\\HOSTALLFILES.DAT", root.file("HOSTALLFILES.DAT")},
                       {"MAKEWILD.DAT", root.file("work/MAKEWILD.DAT")},
                       {"C:\\\\HOST\\\\FILES", root.file("host/files")},
                       {"C:\\B\x9aLL\\X.SCR", root.file("BÜLL/X.SCR")},
                       {"C:\\b\x9all\\", root.file("BÜLL/")},
                       {"C:\\\x9a"
                        "ber\\",
                        root.file("\x9a"
                                  "BER/")},
                       {"C:\\B\x81LL\\", root.file("B\x81LL/")},
                   });
}

// On the PC a name cannot leave its drive; here neither can it leave the
// drive's folder.
TEST(DosNames, NamesStayOnTheirDrive) {
    TempDir root;
    root.makeDirectory("bbs/host/bull");
    DosNames names(root.file("bbs/host"), {{"TALLYMAN_DRIVE_C", root.file("bbs")},
                                           {"TALLYMAN_DRIVE_H", root.file("bbs/host")}});
    expectResolved(names,
                   {
                       {"C:\\..\\OUTSIDE\\", root.file("bbs/OUTSIDE/")},
                       {"C:\\HOST\\..\\..\\..\\TMP\\", root.file("bbs/TMP/")},
                       {"C:..\\X", root.file("bbs/X")},
                       {"C:\\HOST\\.\\BULL\\..\\BULL\\B.SCR", root.file("bbs/host/bull/B.SCR")},
                       // The current drive is the deepest drive folder that holds it.
                       {"\\BULL\\B.SCR", root.file("bbs/host/bull/B.SCR")},
                       {"\\..\\B.SCR", root.file("bbs/host/B.SCR")},
                       {"BULL\\B.SCR", root.file("bbs/host/bull/B.SCR")},
                       {"..\\..\\..\\B.SCR", root.file("bbs/host/B.SCR")},
                   });
}

TEST(DosNames, ADriveThatCannotBeFoundIsPathNotFoundAndSaysWhich) {
    TempDir root;
    DosNames names(root.path(), {{"TALLYMAN_DRIVE_C", "/nowhere/at/all"},
                                 {"TALLYMAN_DRIVE_D", root.path()},
                                 {"TALLYMAN_DRIVE_E", ""}});
    ResolvedName unset = names.resolve("E:\\BULL\\X.SCR");
    EXPECT_EQ(failureNumber(unset.failure), 76);
    EXPECT_EQ(unset.driveProblem, DriveProblem::NotMapped);
    EXPECT_EQ(unset.driveLetter, 'E');
    EXPECT_EQ(names.resolve("f:\\X").driveLetter, 'F');
    EXPECT_EQ(failureNumber(names.resolve("C:\\X").failure), 0)
        << "a drive whose folder is missing is not checked";

    DosNames outside("/", {{"TALLYMAN_DRIVE_C", root.path()}});
    ResolvedName rooted = outside.resolve("\\WILDCAT\\BULL\\");
    EXPECT_EQ(failureNumber(rooted.failure), 76) << "no drive holds the current directory";
    EXPECT_EQ(rooted.driveProblem, DriveProblem::NoCurrentDrive);
    EXPECT_EQ(outside.resolve("tmp").path, "/tmp") << "relative names need no drive";
}

TEST(DosNames, ANameHoldingANulByteIsABadFileName) {
    DosNames names(".", {});
    EXPECT_EQ(failureNumber(names.resolve(std::string("BULL\0X\\", 7)).failure), 64);
}

// Directories that differ only in case: the exact one first, then the others
// in byte order, and back to the next when a later part is not under the first.
TEST(DosNames, CaseInsensitiveLookupTriesEveryMatchInAFixedOrder) {
    TempDir root;
    root.makeDirectory("bulletin/MEMBERS");
    root.makeDirectory("Bulletin/GUESTS");
    root.makeDirectory("bULLETIN/members");
    root.makeDirectory("BULLETIN/OTHERS");
    std::ofstream(root.file("Bulletin/GUESTS/g.scr")) << "x";
    DosNames names(root.path(), {});
    expectResolved(names, {
                              {"BULLETIN\\OTHERS\\", root.file("BULLETIN/OTHERS/")},
                              {"BULLETIN\\MEMBERS\\X.SCR", root.file("bULLETIN/members/X.SCR")},
                              {"bulletin\\MEMBERS\\X.SCR", root.file("bulletin/MEMBERS/X.SCR")},
                              {"BULLETIN\\GUESTS\\G.SCR", root.file("Bulletin/GUESTS/g.scr")},
                              {"BULLETIN\\NONE\\X.SCR", root.file("BULLETIN/NONE/X.SCR")},
                          });
}

}  // namespace
}  // namespace tally
