#include "bulletin/list_kinds.h"

#include <gtest/gtest.h>

#include <set>

#include "layout/builtin_templates.h"
#include "layout/layout_template.h"

namespace tally {
namespace {

// A kind that lacks a text or a column's value would write a wrong line
// without failing: every row must say all that its kind shows.
TEST(ListKinds, EveryRowSaysEverythingItsKindShows) {
    std::set<std::string_view> options, titles, closings, jsonNames;
    for (const ListKindRow& kind : listKinds) {
        SCOPED_TRACE(std::string(kind.option));
        EXPECT_FALSE(kind.option.empty());
        EXPECT_FALSE(kind.title.empty());
        EXPECT_FALSE(kind.jsonName.empty());
        EXPECT_FALSE(kind.writtenOne.empty());
        EXPECT_FALSE(kind.writtenMany.empty());
        EXPECT_FALSE(kind.writtenAfter.empty());
        options.insert(kind.option);
        titles.insert(kind.title);
        closings.insert(kind.writtenAfter);
        jsonNames.insert(kind.jsonName);
        bool fromHistory = kind.source == ListSource::History;
        LayoutTemplate layout;
        EXPECT_EQ(readCp437Template(builtinTemplate(kind.option), layout), std::nullopt)
            << "a sound template of its own ships";
        EXPECT_FALSE(kind.writtenSince && !fromHistory) << "only the history reckons from a time";
        EXPECT_FALSE(kind.firstSeen && !fromHistory) << "only the history knows arrivals";
        ASSERT_FALSE(kind.columns.empty());
        int end = 0;
        for (const Column& column : kind.columns) {
            EXPECT_NE(templateName(column.name, NameScope::Files), nullptr) << column.name;
            EXPECT_GE(column.first, end + (end == 0 ? 1 : 0)) << column.name << " overlaps";
            end = column.first + column.width;
        }
        EXPECT_LE(end, 78) << "inside the frame";
    }
    EXPECT_EQ(options.size(), listKinds.size());
    EXPECT_EQ(titles.size(), listKinds.size());
    EXPECT_EQ(closings.size(), listKinds.size()) << "no kind's closing line is another's";
    EXPECT_EQ(jsonNames.size(), listKinds.size());
}

TEST(ListKinds, TheTitleCountsWhatItsKindCounts) {
    struct Case {
        ListKind kind;
        int asked;
        int shown;
        std::string title;
    };
    const Case cases[] = {
        {ListKind::Downloads, 10, 3, "TOP 10 MOST DOWNLOADED"},
        {ListKind::Size, 99, 0, "TOP 99 LARGEST FILES"},
        {ListKind::New, 10, 4, "NEW FILES"},
        {ListKind::Gained, 10, 4, "TOP 4 HOT FILES"},
        {ListKind::Gained, 10, 0, "HOT FILES"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listTitle(listKind(c.kind), c.asked, c.shown), c.title);
    }
    EXPECT_EQ(listKindNamed("gained"), &listKind(ListKind::Gained));
    EXPECT_EQ(listKindNamed("Gained"), nullptr);
}

}  // namespace
}  // namespace tally
