#include "driver/long_options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/board_run.h"
#include "support/program_run.h"
#include "support/version_line.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using testing::BoardRun;
using testing::ProgramRun;
using Words = std::vector<std::string>;

TEST(LongOptions, AreTakenOutWhereverTheyStand) {
    SplitArguments split = takeLongOptions(
        {"--rows=20", "bull", "--top=size", "+1,3", "--json=a b.json", "--metrics=/tmp/t.prom"});
    EXPECT_EQ(split.fault, "");
    EXPECT_EQ(split.rest, (Words{"bull", "+1,3"}));
    EXPECT_EQ(split.options.top, ListKind::Size);
    EXPECT_EQ(split.options.rows, 20);
    EXPECT_EQ(split.options.jsonPath, "a b.json");
    EXPECT_EQ(split.options.metricsPath, "/tmp/t.prom");

    SplitArguments defaults = takeLongOptions({"bull", "--top=downloads", "-q"});
    EXPECT_EQ(defaults.options.top, ListKind::Downloads);
    EXPECT_EQ(defaults.options.rows, 10);
    EXPECT_EQ(defaults.rest, (Words{"bull", "-q"}));
}

TEST(LongOptions, AFaultNamesTheOptionAndWhatIsWrong) {
    struct Case {
        Words arguments;
        std::string fault;
    };
    const Case cases[] = {
        {{"bull", "--colour"}, "option '--colour' is not an option of tallyman"},
        {{"--TOP=size"}, "option '--TOP' is not an option of tallyman"},
        {{"--"}, "option '--' is not an option of tallyman"},
        {{"--x\x1b[2J"}, "option '--x?[2J' is not an option of tallyman"},
        {{"--top"},
         "option '--top' needs a value: --top=downloads, --top=size, --top=new or "
         "--top=gained"},
        {{"--top=name"},
         "option '--top' is given 'name', which is not a kind of top list; the kinds are "
         "downloads, "
         "size, new and gained"},
        {{"--top="},
         "option '--top' needs a value: --top=downloads, --top=size, --top=new or "
         "--top=gained"},
        {{"--top=size", "--rows=0"}, "option '--rows' needs a number from 1 to 99: --rows=N"},
        {{"--top=size", "--rows=100"}, "option '--rows' needs a number from 1 to 99: --rows=N"},
        {{"--top=size", "--rows=-5"}, "option '--rows' needs a number from 1 to 99: --rows=N"},
        {{"--top=size", "--rows= 5"}, "option '--rows' needs a number from 1 to 99: --rows=N"},
        {{"--top=size", "--rows"}, "option '--rows' needs a number from 1 to 99: --rows=N"},
        {{"--rows=5", "bull"}, "option '--rows' needs --top=downloads or --top=size"},
        {{"--json"}, "option '--json' needs a file name: --json=FILE"},
        {{"--history"}, "option '--history' needs a file name: --history=FILE"},
        {{"--since=7", "bull"}, "option '--since' needs --history=FILE"},
        {{"--top=new"}, "option '--top=new' needs --history=FILE"},
        {{"--top=gained", "--rows=5"}, "option '--top=gained' needs --history=FILE"},
        {{"--feed=new.atom"}, "option '--feed' needs --history=FILE"},
        {{"--chart=board.svg", "bull"}, "option '--chart' needs --history=FILE"},
        {{"--feed"}, "option '--feed' needs a file name: --feed=FILE"},
        {{"--history=h", "--chart="}, "option '--chart' needs a file name: --chart=FILE"},
        {{"--history=h", "--feed=a", "--chart=b"}, ""},
        {{"--history=h", "--since=0"},
         "option '--since' needs a number of days from 1 to 3650: --since=DAYS"},
        {{"--history=h", "--since=3651"},
         "option '--since' needs a number of days from 1 to 3650: --since=DAYS"},
        {{"--history=h", "--since=7d"},
         "option '--since' needs a number of days from 1 to 3650: --since=DAYS"},
        {{"--history=h", "--since=3650", "--top=new"}, ""},
        {{"--history=h", "--since=1", "--top=gained"}, ""},
        {{"--metrics="}, "option '--metrics' needs a file name: --metrics=FILE"},
        {{"--top=size", "--rows=abc", "--rows=5"},
         "option '--rows' needs a number from 1 to 99: --rows=N"},
        {{"--top=size", "--rows=5", "--rows=abc"},
         "option '--rows' needs a number from 1 to 99: --rows=N"},
        {{"--top=size", "--top=name"},
         "option '--top' is given 'name', which is not a kind of top list; the kinds are "
         "downloads, "
         "size, new and gained"},
        {{"--json=a", "--json="}, "option '--json' needs a file name: --json=FILE"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--announce=in"}, "option '--announce' needs --history=FILE"},
        {{"--history=h", "--announce=in"}, "option '--announce' needs --announce-address=ADDRESS"},
        {{"--history=h", "--announce-text=new.txt"},
         "option '--announce-text' needs --announce-address=ADDRESS"},
        {{"--history=h", "--announce=in", "--announce-address=2:250/10.3"}, ""},
        {{"--announce-address=1:2/3", "--announce-tag=LOCAL.NEW", "--announce-to=1:2/1"},
         ""},  // settings alone, from TALLYMAN_OPTIONS say, change nothing
        {{"--announce-address=1:2/"},
         "option '--announce-address' is given '1:2/', which is not an FTN address "
         "zone:net/node[.point]"},
        {{"--announce-to=0:0/0"},
         "option '--announce-to' is given '0:0/0', which is not an FTN address "
         "zone:net/node[.point]"},
        {{"--announce-tag=NEW FILES"},
         "option '--announce-tag' is given 'NEW FILES', which is not an area's tag: 1 to 60 "
         "characters, none a blank"},
        {{"--announce-tag=" + std::string(61, 'T')},
         "option '--announce-tag' is given '" + std::string(61, 'T') +
             "', which is not an area's tag: 1 to 60 characters, none a blank"},
        {{"--announce-tag=" + std::string(60, 'T')}, ""},
        {{"--announce-password=toolong99"},
         "option '--announce-password' is given 'toolong99', which is not a packet password: 1 "
         "to 8 characters, none a blank"},
        {{"--announce-tag="}, "option '--announce-tag' needs an area's tag: --announce-tag=TAG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(takeLongOptions(c.arguments).fault, c.fault) << c.arguments[0];
    }
    EXPECT_EQ(takeLongOptions({"--top=size", "--rows=099"}).options.rows, 99);
}

// A wrapper's default (an alias with --rows=20) is overridden by the
// option given after it.
TEST(LongOptions, ARepeatedOptionTakesItsLastValue) {
    SplitArguments split = takeLongOptions({"--top=size", "--rows=20", "--json=a.json", "bull",
                                            "--rows=5", "--top=downloads", "--json=b.json",
                                            "--metrics=a.prom", "--metrics=b.prom"});
    EXPECT_EQ(split.fault, "");
    EXPECT_EQ(split.options.top, ListKind::Downloads);
    EXPECT_EQ(split.options.rows, 5);
    EXPECT_EQ(split.options.jsonPath, "b.json");
    EXPECT_EQ(split.options.metricsPath, "b.prom");
}

TEST(LongOptions, AFaultEndsTheRunAfterTheVersionLineWithAMessageOnStderr) {
    BoardRun run;
    run.board = testing::workedExampleBoard();
    run.writeBoard();
    EXPECT_EQ(run.run({"bull", "--top=name"}), 2);
    EXPECT_EQ(run.terminal.lines, Words{testing::versionLine()});
    EXPECT_FALSE(run.terminal.enteredScreen) << "no screen";
    EXPECT_LT(run.clock.elapsed(), 0.5) << "no wait";
    EXPECT_EQ(run.errors.written,
              "tallyman: option '--top' is given 'name', which is not a kind of top list; the "
              "kinds are downloads, size, new and gained\n"
              "Try 'tallyman --help' for more information.\n");
    EXPECT_FALSE(std::filesystem::exists(run.dir.file("BULL.BBS"))) << "nothing written";
}

TEST(LongOptions, TheTailsOwnRulesApplyToTheRest) {
    ProgramRun run;
    EXPECT_EQ(run.run({"--top=size", "a", "b", "c", "d", "--rows=3", "e"}), 2);
    ASSERT_EQ(run.terminal.lines.size(), 4u);
    EXPECT_EQ(run.terminal.lines[2], "COMMAND LINE: A B C D E");
    EXPECT_EQ(run.terminal.lines[3], ">> Too many arguments on command line <<");
    EXPECT_GE(run.clock.elapsed(), 10.0) << "the numbered errors wait as ever";
    EXPECT_EQ(run.errors.written, "");
}

}  // namespace
}  // namespace tally
