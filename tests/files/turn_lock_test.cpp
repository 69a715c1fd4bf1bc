#include "files/turn_lock.h"

#include <gtest/gtest.h>

#include "board/host_board.h"
#include "support/temp_dir.h"

namespace tally {
namespace {

// Two turns on one file, as two runs have them: one at a time, each seen
// by the other; a file that cannot be opened for writing takes no turn.
TEST(TurnLock, OneRunAtATimeAndEachSeesTheOther) {
    testing::TempDir dir;
    std::string path = dir.file("h.sqlite");
    board::writeFile(path, {'x'});
    TurnLock first;
    TurnLock second;
    first.open(path);
    second.open(path);
    EXPECT_FALSE(second.heldElsewhere());
    ASSERT_TRUE(first.take());
    EXPECT_TRUE(first.taken());
    EXPECT_FALSE(second.take());
    EXPECT_TRUE(second.heldElsewhere());
    first.release();
    EXPECT_FALSE(second.heldElsewhere());
    EXPECT_TRUE(second.take());
    EXPECT_TRUE(first.heldElsewhere());

    TurnLock missing;
    missing.open(dir.file("none.sqlite"));
    EXPECT_TRUE(missing.take());
    EXPECT_FALSE(missing.heldElsewhere());
}

}  // namespace
}  // namespace tally
