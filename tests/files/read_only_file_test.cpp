#include "files/read_only_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "files/file_errors.h"
#include "support/temp_dir.h"

namespace tally {
namespace {

using testing::TempDir;

TEST(FailureNumbers, OperatingSystemErrorsMapToTheReportedNumbers) {
    struct Case {
        int error;
        int failureNumber;
    };
    const Case cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76},    {ENOSPC, 61}, {EDQUOT, 61},
        {EACCES, 70}, {EPERM, 70},      {EROFS, 70},  {EAGAIN, 70},
        {EMFILE, 67}, {ENFILE, 67},     {EIO, 57},    {ENAMETOOLONG, 64},
        {EINVAL, 63}, {ECONNRESET, 57}, {EISDIR, 75}, {EBUSY, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureNumber(failureForError(c.error)), c.failureNumber) << c.error;
}

TEST(ReadOnlyFile, OpenFailuresTellAMissingFileFromAMissingDirectory) {
    TempDir dir;
    std::ofstream(dir.file("plain")) << "x";
    dir.makeDirectory("sub");
    struct Case {
        std::string path;
        int failureNumber;
    };
    const Case cases[] = {
        {dir.file("missing"), 53},
        {dir.file("nodir/missing"), 76},
        {dir.file("plain/missing"), 76},
        {dir.file("sub"), 75},
        {"", 53},
        {dir.file("plain"), 0},
    };
    for (const Case& c : cases) {
        ReadOnlyFile file;
        EXPECT_EQ(failureNumber(file.open(c.path)), c.failureNumber) << c.path;
    }
}

TEST(ReadOnlyFile, BytesPastTheEndReadAsZeroAndNegativePositionsAreBadRecordNumbers) {
    TempDir dir;
    std::ofstream(dir.file("f")) << "ABC";
    ReadOnlyFile file;
    ASSERT_EQ(failureNumber(file.open(dir.file("f"))), 0);
    std::uint8_t bytes[4] = {9, 9, 9, 9};
    std::size_t present = 99;
    EXPECT_EQ(failureNumber(file.readAt(1, bytes, &present)), 0);
    EXPECT_EQ(present, 2u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'C');
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(failureNumber(file.readAt(100, bytes)), 0);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(failureNumber(file.readAt(-1, bytes)), 63);
    EXPECT_EQ(failureNumber(file.seek(-1)), 63);
    EXPECT_EQ(failureNumber(file.close()), 0);
}

}  // namespace
}  // namespace tally
