#include <gtest/gtest.h>

#include <random>

#include "bulletin/bulletin.h"
#include "figures/run_figures.h"
#include "layout/builtin_templates.h"
#include "support/cp437_text.h"
#include "support/reference_lines.h"

namespace tally {
namespace {

using testing::cp437;

struct UtcZone : LocalZone {
    int utcOffset(std::int64_t) override { return 0; }
};

std::string minuteOf(std::int64_t time) {
    std::string minute = utcTimestamp(time).substr(0, 16);
    minute[10] = ' ';
    return minute;
}

// Boards a sysop may have: names long, empty and of any code page 437
// byte (codes and braces among them, which a value never is), figures
// too wide for their columns, 0 to 1000 areas.
class BoardMaker {
  public:
    explicit BoardMaker(unsigned seed) : random_(seed) {}

    std::string name(std::size_t most) {
        std::size_t length = pick(0, 3) == 0 ? most : pick(0, static_cast<int>(most));
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            constexpr std::string_view awkward = "@{}#%~^!0B";
            text += pick(0, 4) == 0 ? awkward[pick(0, 9)] : static_cast<char>(pick(32, 255));
        }
        return text;
    }

    std::int64_t figure() {
        switch (pick(0, 5)) {
            case 0:
                return 0;
            case 1:
                return pick(0, 999);
            case 2:
                return pick(1000, 9'999'999);
            case 3:
                return std::int64_t{pick(0, 999'999)} * 1'000'000 + pick(0, 999'999);
            case 4:
                return -pick(1, 99'999);
            default:
                return std::int64_t{pick(0, 99'999)} * 100'000'000;
        }
    }

    Totals totals() { return {figure(), figure(), figure()}; }

    std::vector<OverviewRow> areas() {
        int count = std::array{0, 1, 12, 1000}[static_cast<std::size_t>(pick(0, 3))];
        std::vector<OverviewRow> rows;
        for (int area = 1; area <= count; ++area) {
            if (count < 1000 && pick(0, 2) == 0) continue;
            rows.push_back({area, name(30), totals()});
        }
        return rows;
    }

    std::vector<ListRow> files(bool dated) {
        std::vector<ListRow> rows(static_cast<std::size_t>(pick(0, 2) == 0 ? 0 : pick(1, 99)));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ListRow& row = rows[i];
            row.position = static_cast<int>(i) + 1;
            row.fileName = name(12);
            row.area = pick(0, 1200);
            row.areaName = name(30);
            row.kbytes = figure();
            row.downloads = figure();
            row.gained = figure();
            if (dated) row.firstSeen = time();
        }
        return rows;
    }

    std::int64_t time() { return pick(0, 2'000'000'000); }
    int pick(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random_);
    }

  private:
    std::mt19937 random_;
};

void expectSameLines(const Bulletin& laid, const std::vector<BulletinLine>& reference) {
    ASSERT_EQ(laid.lines.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(laid.lines[i].scr, reference[i].scr()) << "line " << i + 1;
        ASSERT_EQ(laid.lines[i].bbs, reference[i].bbs()) << "line " << i + 1;
    }
}

LayoutTemplate shipped(std::string_view name) {
    LayoutTemplate layout;
    EXPECT_EQ(readCp437Template(builtinTemplate(name), layout), std::nullopt) << name;
    return layout;
}

TEST(ShippedTemplates, TheOverviewWritesWhatTheLineBuildersDid) {
    LayoutTemplate layout = shipped("overview");
    UtcZone zone;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        BoardMaker maker(seed);
        BulletinFacts facts;
        std::string bbsName = maker.name(30);
        facts.bbsName = bbsName;
        facts.title = std::string(overviewTitle);
        facts.totals = maker.totals();
        Bulletin bulletin;
        bulletin.rows = maker.areas();
        ASSERT_EQ(layBulletin(layout, facts, zone, bulletin), std::nullopt);
        expectSameLines(bulletin, referenceOverview(bbsName, bulletin.rows, facts.totals));
    }
}

TEST(ShippedTemplates, EveryListWritesWhatTheLineBuildersDid) {
    UtcZone zone;
    for (const ListKindRow& kind : listKinds) {
        SCOPED_TRACE(std::string(kind.option));
        LayoutTemplate layout = shipped(kind.option);
        bool fromHistory = kind.source == ListSource::History;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(seed);
            BoardMaker maker(seed);
            std::string bbsName = maker.name(30);
            Bulletin bulletin;
            bulletin.listRows = maker.files(kind.firstSeen);
            int shown = static_cast<int>(bulletin.listRows.size());
            BulletinFacts facts;
            facts.bbsName = bbsName;
            facts.title = listTitle(kind, maker.pick(1, 99), shown);
            std::optional<ReferenceSince> since;
            if (fromHistory) {
                bool hasBaseline = maker.pick(0, 3) > 0;
                facts.from = maker.time();
                if (hasBaseline) facts.baseline = facts.from;
                bulletin.moreRows = shown == 0 ? 0 : std::array{0, 0, 1, 2, 317}[maker.pick(0, 4)];
                since = ReferenceSince{
                    hasBaseline ? std::optional(minuteOf(*facts.from)) : std::nullopt,
                    minuteOf(*facts.from), bulletin.moreRows};
            }
            ASSERT_EQ(layBulletin(layout, facts, zone, bulletin), std::nullopt);
            expectSameLines(bulletin,
                            referenceList(bbsName, kind, facts.title, bulletin.listRows, since));
            for (std::size_t i = 0; i < bulletin.listRows.size(); ++i) {
                ASSERT_EQ(bulletin.listRows[i].line, 7 + static_cast<int>(i)) << "its row's line";
            }
        }
    }
}

// A board of more than a million files: every figure keeps all its digits,
// and every column stays where it is.
TEST(ShippedTemplates, NumbersTooWideForTheirColumnsKeepEveryDigit) {
    UtcZone zone;
    BulletinFacts facts;
    facts.totals = {1'000'311, 2'000'000'000, 12'345'678};
    Bulletin bulletin;
    bulletin.rows = {{1000, std::string(30, 'A'), {1'000'000, 5, 123'456'789}}};
    ASSERT_EQ(layBulletin(shipped("overview"), facts, zone, bulletin), std::nullopt);
    ASSERT_EQ(bulletin.lines.size(), 10u);
    EXPECT_EQ(bulletin.lines[6].bbs, cp437("║###  " + std::string(30, 'A') +
                                           "1000000             5          0123456789 ║"));
    EXPECT_EQ(
        bulletin.lines[8].bbs,
        cp437("║     GRAND TOTAL                   1000311 2.000.000.000      1.999 12345678 ║"));
}

}  // namespace
}  // namespace tally
