#include "ftn/announcement.h"

#include <gtest/gtest.h>

#include <set>

namespace tally {
namespace {

Announcement sample() {
    Announcement announcement;
    announcement.settings.from = {2, 250, 10, 0};
    announcement.settings.to = announcement.settings.from;
    announcement.bbsName = "Harbour Light BBS";
    announcement.time = {1798938901, 3600};
    announcement.since = "2027-01-01 10:00";
    announcement.files = {{1, "Utilities                     ", "NEWS.TXT", 5, "2027-01-03", 7},
                          {3, "Games", "M\x81SIK.ZIP", 1234, "2027-01-02", 6}};
    return announcement;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\r', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(Announcement, ItsTextIsTheAreaTheKludgesTheFilesByAreaAndItsEnd) {
    std::vector<AnnouncementPart> parts = announcementParts(sample());
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].subject, "New files at Harbour Light BBS");
    EXPECT_EQ(linesOf(parts[0].text),
              (std::vector<std::string>{
                  "AREA:NEWFILES",
                  "\x01MSGID: 2:250/10 " + parts[0].serial,
                  "\x01"
                  "CHRS: CP437 2",
                  "\x01TZUTC: 0100",
                  "\x01PID: TallyMan 3.20",
                  "New files at Harbour Light BBS since 2027-01-01 10:00",
                  "",
                  "Area 1: Utilities",
                  "  NEWS.TXT                 5 K-bytes  arrived 2027-01-03",
                  "Area 3: Games",
                  "  M\x81SIK.ZIP            1.234 K-bytes  arrived 2027-01-02",
                  "--- TallyMan 3.20",
                  " * Origin: Harbour Light BBS (2:250/10)",
              }));
    EXPECT_TRUE(parts[0].text.ends_with("\r"));
    EXPECT_EQ(announcementText(sample()),
              "New files at Harbour Light BBS since 2027-01-01 10:00\r\n\r\nArea 1: Utilities\r\n"
              "  NEWS.TXT                 5 K-bytes  arrived 2027-01-03\r\nArea 3: Games\r\n"
              "  M\x81SIK.ZIP            1.234 K-bytes  arrived 2027-01-02\r\n");
}

// The same announcement written again is the same message, which a
// tosser's dupe check drops; another stay of a file, or another file, is
// another message.
TEST(Announcement, ItsSerialComesOfTheBoardTheTagAndTheStaysItLists) {
    std::string serial = announcementParts(sample()).front().serial;
    ASSERT_EQ(serial.size(), 8u);
    EXPECT_EQ(announcementParts(sample()).front().serial, serial);
    std::vector<void (*)(Announcement&)> changes = {
        [](Announcement& a) { a.files[1].began = 8; },
        [](Announcement& a) { a.files.pop_back(); },
        [](Announcement& a) { a.settings.tag = "LOCALNEW"; },
        [](Announcement& a) { a.settings.from.point = 1; },
    };
    for (auto change : changes) {
        Announcement changed = sample();
        change(changed);
        EXPECT_NE(announcementParts(changed).front().serial, serial);
    }
    Announcement later = sample();
    later.time.unixSeconds += 86400;
    later.since = "2027-01-02 10:00";
    EXPECT_EQ(announcementParts(later).front().serial, serial) << "the time is not the message";
}

TEST(Announcement, AMessageThatWouldPass15000BytesIsSplitIntoParts) {
    Announcement announcement = sample();
    announcement.bbsName = std::string(60, 'B');
    announcement.files.clear();
    for (int i = 0; i < 300; ++i) {
        announcement.files.push_back({1 + i / 100, "Area " + std::to_string(i / 100),
                                      "F" + std::to_string(i) + ".ZIP", i * 1000, "2027-01-03", 9});
    }
    std::vector<AnnouncementPart> parts = announcementParts(announcement);
    ASSERT_GE(parts.size(), 2u);
    std::set<std::string> serials;
    std::size_t listed = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const AnnouncementPart& part = parts[i];
        EXPECT_LT(part.text.size(), largestMessage) << i;
        EXPECT_LE(part.subject.size(), 71u);
        EXPECT_TRUE(part.subject.ends_with(" (" + std::to_string(i + 1) + "/" +
                                           std::to_string(parts.size()) + ")"))
            << part.subject;
        serials.insert(part.serial);
        for (const std::string& line : linesOf(part.text)) {
            EXPECT_LE(line.size(), 79u) << line;
            if (line.starts_with("  F")) ++listed;
        }
        if (i > 0) {
            EXPECT_NE(part.text.find("(continued)\r  F"), std::string::npos) << i;
        }
    }
    EXPECT_EQ(listed, 300u) << "each file in one part";
    EXPECT_EQ(serials.size(), parts.size()) << "each part a MSGID of its own";
}

}  // namespace
}  // namespace tally
