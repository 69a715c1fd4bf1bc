#include "driver/run_sequence.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "driver/long_options.h"
#include "support/board_run.h"
#include "support/cp437_text.h"
#include "support/fault_run.h"
#include "support/faulty_output_files.h"
#include "support/program_run.h"
#include "support/version_line.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using testing::ProgramRun;
using testing::screenRows;
using Lines = std::vector<std::string>;

const std::string versionLine = testing::versionLine();

TEST(Usage, EmptyTailOrQuestionMarkShowsVersionAndElevenUsageLines) {
    // -h, -? and /? as Linux users type them.
    for (auto arguments : {std::vector<std::string>{},
                           {"?"},
                           {"  ?"},
                           {"--top=size"},
                           {"-h"},
                           {"-?"},
                           {"/?"},
                           {"-H"}}) {
        ProgramRun run;
        EXPECT_EQ(run.run(arguments), 0);
        ASSERT_EQ(run.terminal.lines.size(), 12u);
        EXPECT_EQ(run.terminal.lines[0], versionLine);
        EXPECT_EQ(run.terminal.lines[1], "");
        EXPECT_EQ(run.terminal.lines[2],
                  "[D:][\\path\\]TALLYMAN <display> [{+|-}area's] [-c:nnnn] [-q]");
        EXPECT_EQ(run.terminal.lines[4],
                  "<display>   The name of the bulletin to create; MUST be a valid DOS name,");
        EXPECT_EQ(run.terminal.lines[10],
                  "-q          Keep Quiet, don't do any fancy screenwriting.");
        EXPECT_EQ(run.terminal.lines[11], "");
        EXPECT_FALSE(run.terminal.enteredScreen);
        EXPECT_LT(run.clock.elapsed(), 0.5) << "the usage screen waits for nothing";
    }
}

TEST(Usage, VersionAloneShowsTheVersionLine) {
    ProgramRun run;
    EXPECT_EQ(run.run({"--version"}), 0);
    EXPECT_EQ(run.terminal.lines, Lines{versionLine});
    EXPECT_LT(run.clock.elapsed(), 0.5);
}

TEST(Usage, HelpShowsTheUsageScreenThenALineForEachLongOption) {
    std::size_t helpLines = longOptionHelp().size();
    for (auto arguments : {std::vector<std::string>{"--help"}, {"bull", "--help", "+1"}}) {
        ProgramRun run;
        EXPECT_EQ(run.run(arguments), 0);
        const Lines& lines = run.terminal.lines;
        ASSERT_EQ(lines.size(), 12u + helpLines + 1);
        EXPECT_EQ(lines[10], "-q          Keep Quiet, don't do any fancy screenwriting.");
        // Each option's line, and the lines its text goes on in, under it.
        std::string options;
        for (std::size_t line = 12; line < 12 + helpLines; ++line) {
            bool option = lines[line].starts_with("--");
            EXPECT_TRUE(option || lines[line].starts_with(std::string(22, ' '))) << lines[line];
            EXPECT_LE(lines[line].size(), 79u) << line;
            options += option ? "\n" + lines[line] : " " + lines[line].substr(22);
        }
        // Which options need --history, and which --feed.
        for (const char* needing : {"--top=KIND", "--since=DAYS", "--feed=FILE", "--chart=FILE",
                                    "--announce=DIR", "--announce-text=FILE"}) {
            std::size_t at = options.find(needing);
            ASSERT_NE(at, std::string::npos) << needing;
            EXPECT_NE(options.substr(at, options.find('\n', at) - at).find("need"),
                      std::string::npos)
                << needing;
        }
        // The announcement's settings say what they set.
        for (const char* setting : {"tag", "address", "password"}) {
            EXPECT_NE(options.find(setting), std::string::npos) << setting;
        }
        EXPECT_NE(options.find("gained by day"), std::string::npos);
        EXPECT_EQ(lines.back(), "");
        EXPECT_EQ(run.errors.written, "");
    }
}

TEST(Usage, VersionAmongOtherWordsShowsTheVersionLineOnly) {
    ProgramRun run;
    EXPECT_EQ(run.run({"bull", "--version"}), 0);
    EXPECT_EQ(run.terminal.lines, Lines{versionLine});
}

TEST(CommandLineErrors, DisplayEchoesTheUpperCasedTailAndWaitsTenSeconds) {
    struct Case {
        std::vector<std::string> arguments;
        std::string tail;
        std::string message;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d", "e"}, "A B C D E", "Too many arguments on command line"},
        {{"x", "-c:1", "/c:2"}, "X -C:1 /C:2", "Too many occurences of /C switch"},
        {{"x", "+1", "-2"}, "X +1 -2", "Too many occurences of area selections"},
        {{"x", "+"}, "X +", "Area selection is empty"},
        {{"a", "b"}, "A B", "Too many bulletin names"},
        {{"-q"}, "-Q", "No bulletin name on command line"},
        {{"bull.bbs"}, "BULL.BBS", "Bulletin name is not a valid DOS name"},
        {{"x", "-q", "/q"}, "X -Q /Q", "Too many occurences of /Q switch"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        EXPECT_EQ(run.run(c.arguments), 2) << c.tail;
        EXPECT_EQ(run.terminal.lines,
                  (Lines{versionLine, "", "COMMAND LINE: " + c.tail, ">> " + c.message + " <<"}));
        EXPECT_GE(run.clock.elapsed(), 10.0) << c.tail;
        EXPECT_LT(run.clock.elapsed(), 10.1) << c.tail;
        EXPECT_FALSE(run.terminal.enteredScreen) << "the error display clears nothing";
    }
}

TEST(CommandLineErrors, MessageLineBlinksBrightWhiteOnBlack) {
    ProgramRun run;
    run.run({"a", "b"});
    const auto& colours = run.terminal.lineColours;
    ASSERT_GE(colours.size(), 3u);
    EXPECT_EQ(colours[colours.size() - 3], (ColourPair{31, 0}));
    EXPECT_EQ(colours.back(), (ColourPair{31, 0}));
}

TEST(CommandLineErrors, LongTailStartsOnTheNextRow) {
    ProgramRun run;
    std::string longName(70, 'N');
    run.run({longName, "b"});
    EXPECT_EQ(run.terminal.lines[2], "COMMAND LINE: ");
    EXPECT_EQ(run.terminal.lines[3], longName + " B");
}

TEST(CommandLineErrors, ControlCharactersOfTheTailAreShownAsGlyphs) {
    ProgramRun run;
    run.run({"a\x1b[31m", "b"});
    EXPECT_EQ(run.terminal.lines[2], "COMMAND LINE: A←[31M B");
}

TEST(CommandLineErrors, WaitIsSkippedWhenNobodyWatches) {
    ProgramRun run;
    run.terminal.viewer = false;
    EXPECT_EQ(run.run({"a", "b"}), 2);
    EXPECT_LT(run.clock.elapsed(), 0.5);
}

TEST(CommandLineErrors, WaitAcrossMidnightLastsTenSeconds) {
    ProgramRun run;
    run.clock.setTimeOfDay(86400 - 5);
    run.run({"a", "b"});
    EXPECT_GE(run.clock.elapsed(), 10.0);
    EXPECT_LT(run.clock.elapsed(), 10.1);
    EXPECT_NEAR(run.clock.now(), 5.0, 0.1);
}

TEST(EscapeAbort, DuringTheErrorWaitClearsTheScreen) {
    ProgramRun run;
    run.keyboard.type("\x1b", 2.5);
    EXPECT_EQ(run.run({"a", "b"}), 1);
    EXPECT_NEAR(run.clock.elapsed(), 3.0, 0.05);
    ASSERT_TRUE(run.terminal.lastFrame);
    for (const std::string& row : screenRows(*run.terminal.lastFrame)) {
        EXPECT_EQ(row, std::string(80, ' '));
    }
    EXPECT_TRUE(run.terminal.lastFrame->cursorVisible());
    EXPECT_EQ(run.terminal.lastFrame->colour(), (ColourPair{7, 0}));
}

TEST(EscapeAbort, InQuietModeParsedBeforeTheErrorSaysExecutionHalted) {
    ProgramRun run;
    run.keyboard.type("\x1b");
    EXPECT_EQ(run.run({"x", "-q", "-q"}), 1);
    EXPECT_EQ(run.terminal.lines.back(), "Execution halted...");
    EXPECT_FALSE(run.terminal.enteredScreen);
}

TEST(EscapeAbort, KeysTypedAheadAreDroppedOnePerSecond) {
    ProgramRun run;
    for (const char* key : {"a", "\0H", "b"}) run.keyboard.type(key);
    run.keyboard.type("\x1b");
    EXPECT_EQ(run.run({"a", "b"}), 1);
    EXPECT_EQ(run.keyboard.keysTaken, 4);
    EXPECT_NEAR(run.clock.elapsed(), 4.0, 0.05);
}

TEST(EscapeAbort, OtherKeysDoNotShortenTheWait) {
    ProgramRun run;
    for (int i = 0; i < 20; ++i) run.keyboard.type("x");
    EXPECT_EQ(run.run({"a", "b"}), 2);
    EXPECT_GE(run.clock.elapsed(), 10.0);
    EXPECT_EQ(run.keyboard.keysTaken, 10);
}

TEST(Signals, SignalEndsTheRunAtOnceWithOneHundredTwentyEightPlusN) {
    ProgramRun interrupted;
    interrupted.signals.deliver(2);
    EXPECT_EQ(interrupted.run({"a", "b"}), 130);
    EXPECT_LT(interrupted.clock.elapsed(), 0.5);
}

TEST(StandardReport, OverflowOnTheCommandLineIsReportedOnALineOfItsOwn) {
    ProgramRun run;
    EXPECT_EQ(run.run({"b", "-c:40000"}), 5);
    EXPECT_EQ(run.terminal.lines, (Lines{versionLine, "Overflow"}));
}

// The terminal's modes are the keyboard's to change: a quiet run, meant for
// cron and the background, never asks for them.
TEST(Keyboard, IsOpenedOnlyForARunWithItsScreens) {
    struct Case {
        std::vector<std::string> arguments;
        bool opened;
    };
    const Case cases[] = {
        {{"bull"}, true}, {{"bull", "-q"}, false}, {{"-q", "a", "b"}, false}, {{"a", "b"}, true}};
    for (const Case& c : cases) {
        testing::BoardRun run;
        run.board = testing::workedExampleBoard();
        run.runOnBoard(c.arguments);
        EXPECT_EQ(run.keyboard.opened, c.opened) << c.arguments.size();
    }
}

TEST(Warnings, AWordATypoMayExplainIsToldOnStderrAndReadAsTheRulesSay) {
    std::string thirtyOnes = "+";
    for (int i = 0; i < 30; ++i) thirtyOnes += "1,";
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> equivalent;  // writes the same bulletin, no warning
        std::string warning;
    };
    const std::string told = "tallyman: warning: ";
    const Case cases[] = {
        {{"bull", "-x"}, {"bull"}, "'X' in the area list is not a number; read as area 0"},
        {{"bull", "+1,99"},
         {"bull", "+1"},
         "area 99 is not on this board (3 file areas); it gives no row"},
        {{"bull", "-99"},
         {"bull"},
         "area 99 is not on this board (3 file areas); leaving it out changes nothing"},
        {{"bull", "+1,2,x"},
         {"bull", "+1,2"},
         "'X' in the area list is not a number; read as area 0"},
        {{"bull", "-c:abc"}, {"bull"}, "conference 'ABC' is not a number; read as 0"},
        {{"toolongname"}, {"toolongn"}, "the bulletin name 'TOOLONGNAME' is cut to 'TOOLONGN'"},
        {{"bull", thirtyOnes + "2"},
         {"bull", "+1"},
         "the area list holds more than 30 areas; '2' and any after it are dropped"},
    };
    for (const Case& c : cases) {
        std::string name = c.equivalent[0] == "toolongn" ? "TOOLONGN" : "BULL";
        testing::BoardRun warned;
        warned.board = testing::workedExampleBoard();
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("-q");
        EXPECT_EQ(warned.runOnBoard(arguments), 0) << c.warning;
        EXPECT_EQ(warned.errors.written, told + c.warning + "\n");
        testing::BoardRun plain;
        plain.board = testing::workedExampleBoard();
        arguments = c.equivalent;
        arguments.push_back("-q");
        EXPECT_EQ(plain.runOnBoard(arguments), 0) << c.warning;
        EXPECT_EQ(plain.errors.written, "");
        for (const char* extension : {".BBS", ".SCR"}) {
            std::string bulletin = testing::fileContents(plain.dir.file(name + extension));
            EXPECT_NE(bulletin, "") << c.warning << extension;
            EXPECT_EQ(testing::fileContents(warned.dir.file(name + extension)), bulletin)
                << c.warning << extension;
        }
    }
}

// After the status screen, the terminal is given back empty: one line says
// what became of the run.
TEST(ClosingLine, SaysWhatTheRunWroteOrHowItEnded) {
    struct Case {
        std::vector<std::string> arguments;
        std::function<void(testing::FaultRun&, testing::FaultyOutputFiles&)> fault;
        int status;
        std::string closing;  // after the folder, for the written ones
    };
    auto none = [](testing::FaultRun&, testing::FaultyOutputFiles&) {};
    const Case cases[] = {
        {{"bull"}, none, 0, "bull/: 1512 files in 2 areas"},
        {{"bull", "+1"}, none, 0, "bull/: 1512 files in 1 area"},
        {{"bull", "--top=downloads", "--rows=5"},
         none,
         0,
         "bull/: top list of 5 files by downloads"},
        {{"bull", "--top=size", "--rows=99"}, none, 0, "bull/: top list of 99 files by size"},
        {{"bull"},
         [](testing::FaultRun& run, testing::FaultyOutputFiles& files) {
             run.keyboard.type("\x1b");
             files.onMake = [&run] { run.clock.advance(1.0); };
         },
         1,
         "Stopped; the old bulletins are kept."},
        {{"bull"},
         [](testing::FaultRun& run, testing::FaultyOutputFiles& files) {
             files.onRelease = [&run] { run.signals.deliver(SIGTERM); };
         },
         128 + SIGTERM,
         "Stopped; the new bulletins are in place."},
        {{"bull"},
         [](testing::FaultRun&, testing::FaultyOutputFiles& files) { files.refusingReplace = 2; },
         4,
         "<< Line 1135 , error 70 on accessing BULL\\BULL.BBS >>"},
    };
    for (const Case& c : cases) {
        testing::FaultRun run;
        testing::FaultyOutputFiles files;
        c.fault(run, files);
        run.outputFiles = &files;
        EXPECT_EQ(run.runOnBoard(c.arguments), c.status) << c.closing;
        std::string expected = c.closing;
        if (c.status == 0)
            expected = "BULL.SCR and BULL.BBS written in " + run.dir.path() + "/" + expected;
        EXPECT_EQ(run.terminal.closing, expected);
    }
}

TEST(ClosingLine, QuietRunsAndRunsWithoutTheStatusScreenHaveNone) {
    for (auto arguments :
         {std::vector<std::string>{"bull", "-q"}, {"bull", "-q", "--top=size"}, {"a", "b"}, {}}) {
        testing::FaultRun run;
        run.runOnBoard(arguments);
        EXPECT_EQ(run.terminal.closing, std::nullopt) << arguments.size();
    }
    testing::FaultRun missing;
    missing.writeBoard();
    std::filesystem::remove(missing.dir.file("FILEAREA.DAT"));
    EXPECT_EQ(missing.run({"bull"}), 3);
    EXPECT_EQ(missing.terminal.closing, std::nullopt) << "reported before the status screen";
}

}  // namespace
}  // namespace tally
