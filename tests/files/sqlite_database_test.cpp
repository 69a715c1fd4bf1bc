#include "files/sqlite_database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "files/file_errors.h"
#include "support/temp_dir.h"

namespace tally {
namespace {

// A table of numbers in a new database of its own.
struct Numbers {
    testing::TempDir dir;
    std::unique_ptr<SqlDatabase> database;

    Numbers() {
        std::ofstream(dir.file("n.sqlite")).close();
        EXPECT_EQ(SqlDatabase::open(dir.file("n.sqlite"), database), Failure::None);
        EXPECT_EQ(database->execute("CREATE TABLE n (a INTEGER, b INTEGER)"), Failure::None);
    }
    std::int64_t rows() {
        std::int64_t count = -1;
        EXPECT_EQ(database->integerOf("SELECT count(*) FROM n", count), Failure::None);
        return count;
    }
};

// A parameter SQLite refuses must not leave the statement to run without it.
TEST(SqlStatement, ARefusedBindFailsTheStepAndNothingRuns) {
    Numbers numbers;
    SqlStatement insert;
    ASSERT_EQ(numbers.database->prepare("INSERT INTO n VALUES (?1, ?2)", insert), Failure::None);
    insert.bind(1, std::int64_t{1});
    insert.bind(3, std::int64_t{2});  // there is no third parameter
    insert.bind(2, std::int64_t{3});
    Failure failure = insert.run();
    EXPECT_NE(failure, Failure::None);
    EXPECT_EQ(systemReason(failure), "column index out of range");
    EXPECT_EQ(numbers.rows(), 0) << "the insert did not run";

    insert.bind(1, std::int64_t{1});
    insert.bind(2, std::int64_t{3});
    EXPECT_EQ(insert.run(), Failure::None) << "the refusal goes with the step that reported it";
    EXPECT_EQ(numbers.rows(), 1);
}

}  // namespace
}  // namespace tally
