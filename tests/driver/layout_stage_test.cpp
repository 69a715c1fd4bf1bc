#include "driver/layout_stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "figures/run_figures.h"
#include "support/board_run.h"
#include "support/cp437_text.h"
#include "support/fault_run.h"
#include "support/week_later.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using testing::BoardRun;
using testing::fileContents;

constexpr std::int64_t weekAndADay = 8 * 86400;

void writeFile(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What a run leaves that a sysop sees: its status, its lines, its errors
// and the pair.
struct Seen {
    int status;
    std::vector<std::string> lines;
    std::string errors;
    std::string scr;
    std::string bbs;

    bool operator==(const Seen&) const = default;
};

Seen runOn(BoardRun& run, const std::vector<std::string>& arguments) {
    int status = run.runOnBoard(arguments);
    std::string scr = std::filesystem::exists(run.dir.file("BULL.SCR"))
                          ? fileContents(run.dir.file("BULL.SCR"))
                          : "";
    std::string bbs = std::filesystem::exists(run.dir.file("BULL.BBS"))
                          ? fileContents(run.dir.file("BULL.BBS"))
                          : "";
    return {status, run.terminal.lines, run.errors.written, scr, bbs};
}

// The worked example, or a week of it in a history for the lists that need one.
void prepare(BoardRun& run, bool withHistory) {
    run.board = testing::workedExampleBoard();
    if (withHistory) testing::recordWorkedExampleBefore(run);
}

TEST(LayoutStage, AShippedTemplateGivenWritesWhatTheBuiltInOneDoes) {
    struct Case {
        std::vector<std::string> arguments;
        const char* layout;
    };
    const Case cases[] = {
        {{"bull"}, "overview"},
        {{"bull", "-q", "+1,3"}, "overview"},
        {{"bull", "--top=downloads", "--rows=3"}, "downloads"},
        {{"bull", "-q", "--top=size"}, "size"},
        {{"bull", "--top=new", "--history=h.sqlite"}, "new"},
        {{"bull", "-q", "--top=gained", "--history=h.sqlite", "--rows=1"}, "gained"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        std::string_view layout = c.layout;
        bool withHistory = layout == "new" || layout == "gained";
        BoardRun builtIn, given;
        prepare(builtIn, withHistory);
        prepare(given, withHistory);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--template=" + testing::shippedTemplate(c.layout));
        Seen expected = runOn(builtIn, c.arguments);
        EXPECT_EQ(expected.status, 0);
        EXPECT_FALSE(expected.bbs.empty());
        EXPECT_EQ(runOn(given, arguments), expected);
    }
}

TEST(LayoutStage, AFaultInTheTemplateEndsTheRunWithNothingChanged) {
    struct Case {
        std::string text;
        std::vector<std::string> more;
        std::string error;
    };
    const Case cases[] = {
        {"ok\n{bbs} {nmae}\n", {}, "T.tmpl:2:8: unknown name \"nmae\"\n"},
        {"{#files}{/files}\n", {}, "T.tmpl:1:3: \"files\" needs --top\n"},
        {"{#files}{gained}{/files}\n",
         {"--top=size"},
         "T.tmpl:1:10: \"gained\" needs --top=new or --top=gained\n"},
        {"{since.from}\n", {}, "T.tmpl:1:2: \"since.from\" needs --history\n"},
        {"{#areas}\n" + std::string(700'000, '=') + "\n{/areas}\n",
         {},
         "T.tmpl:2:1: the bulletin would be larger than 64 MiB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        BoardRun run;
        run.board.fileAreaCount = 100;
        for (std::int16_t area = 1; area <= 100; ++area) {
            run.board.areaNames.push_back("Area");
            run.board.entries.push_back({0, 1024, "A.ZIP", 1, area});
        }
        writeFile(run.dir.file("BULL.SCR"), "old scr");
        writeFile(run.dir.file("BULL.BBS"), "old bbs");
        writeFile(run.dir.file("T.tmpl"), c.text);
        std::vector<std::string> arguments = {"bull", "-q", "--template=T.tmpl"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        Seen seen = runOn(run, arguments);
        EXPECT_EQ(seen.status, 2);
        EXPECT_EQ(seen.errors, c.error);
        EXPECT_EQ(seen.scr, "old scr");
        EXPECT_EQ(seen.bbs, "old bbs");
    }
}

TEST(LayoutStage, ATemplateThatCannotBeReadIsAFileFailure) {
    struct Case {
        const char* name;
        const char* error;
        const char* why;
    };
    for (Case c : {Case{"missing.tmpl", "53", "No such file or directory"},
                   Case{"folder.tmpl", "75", "a directory"}}) {
        testing::FaultRun run;
        std::filesystem::create_directory(run.dir.file("folder.tmpl"));
        run.keepReport();
        EXPECT_EQ(run.runOnBoard({"bull", std::string("--template=") + c.name}), 4) << c.name;
        EXPECT_EQ(
            run.reportLine().substr(0, 40 + std::strlen(c.name)),
            std::string("<< Line 1280 , error ") + c.error + " on accessing " + c.name + " >>")
            << c.name;
        EXPECT_NE(run.reportNote().find(c.why), std::string::npos) << run.reportNote();
        EXPECT_NE(run.reportNote().find(run.dir.file(c.name)), std::string::npos)
            << "the path tried: " << run.reportNote();
        run.expectOldBulletinsIntact();
    }
}

TEST(LayoutStage, NoOutputMayBeTheTemplate) {
    BoardRun run;
    run.board = testing::workedExampleBoard();
    writeFile(run.dir.file("T.tmpl"), "{bbs}\n");
    Seen seen = runOn(run, {"bull", "-q", "--template=T.tmpl", "--json=./T.tmpl"});
    EXPECT_EQ(seen.status, 2);
    EXPECT_NE(seen.errors.find("'--json=./T.tmpl' and '--template=T.tmpl' name the same file: "
                               "the template is only read"),
              std::string::npos)
        << seen.errors;
    EXPECT_EQ(fileContents(run.dir.file("T.tmpl")), "{bbs}\n");
}

TEST(LayoutStage, ATemplateOfTheBaselineMakesTheRunCompare) {
    BoardRun run;
    prepare(run, true);
    writeFile(run.dir.file("T.tmpl"),
              "{#since.baseline}since {since.baseline:%Y-%m-%d}{/since.baseline}\n");
    ASSERT_EQ(runOn(run, {"bull", "-q", "--template=T.tmpl", "--history=h.sqlite"}).status, 0);
    std::string day = utcTimestamp(run.clock.unixSeconds() - weekAndADay).substr(0, 10);
    EXPECT_EQ(fileContents(run.dir.file("BULL.BBS")), "since " + day + "\r\n");
}

TEST(LayoutStage, CheckTemplateSaysWhatARunWouldFind) {
    struct Case {
        std::string text;
        int status;
        std::string errors;
    };
    const Case cases[] = {
        {"{bbs:.30} {title}\n", 0, ""},
        {"{#areas}\n{name} {files:20.} {kbytes:40}\n{/areas}\n{#files}{gained}{/files}\n", 0,
         "T.tmpl:2:1: warning: this line can be 95 cells wide, more than 79\n"
         "T.tmpl:4:3: note: \"files\" needs --top\n"
         "T.tmpl:4:10: note: \"gained\" needs --top=new or --top=gained\n"},
        {"{area}\n", 2, "T.tmpl:1:2: \"area\" is known only inside {#areas}...{/areas}\n"},
    };
    for (const Case& c : cases) {
        BoardRun run;
        writeFile(run.dir.file("T.tmpl"), c.text);
        Seen seen = runOn(run, {"--check-template=T.tmpl"});
        EXPECT_EQ(seen.status, c.status) << c.text;
        EXPECT_EQ(seen.errors, c.errors) << c.text;
        EXPECT_EQ(seen.bbs, "") << "no board is read, nothing written";
    }
}

}  // namespace
}  // namespace tally
