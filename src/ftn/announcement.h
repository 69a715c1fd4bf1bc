// The new files announced in an echo area: the message's text, grouped by
// area, split into parts that a tosser takes whole, each part with the
// kludges that identify it; and the packet that carries them to the
// board's own tosser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ftn/ftn_address.h"
#include "ftn/ftn_packet.h"

namespace tally {

struct AnnouncementSettings {
    std::string tag = "NEWFILES";
    FtnAddress from;       // the board's address
    FtnAddress to;         // the packet's destination
    std::string password;  // the packet's; "" for none
};

struct AnnouncedFile {
    int area = 0;
    std::string areaName;  // code page 437, as the area's record holds it
    std::string name;      // code page 437, as the catalogue holds it
    std::int64_t kbytes = 0;
    std::string arrived;     // the local day it arrived, "2027-01-03"
    std::int64_t began = 0;  // the run its stay began in
};

struct Announcement {
    AnnouncementSettings settings;
    std::string bbsName;               // code page 437
    PacketTime time;                   // the run's
    std::optional<std::string> since;  // the local minute it reckons from, if any
    std::vector<AnnouncedFile> files;  // by area, then as the catalogue has them
};

// The most bytes a part's text may have: tossers and readers take it whole.
inline constexpr std::size_t largestMessage = 15000;

// The listing of the files, a line each (no line end), as every part and
// the text file have it: a heading, each area's name, each file's line.
std::vector<std::string> announcementLines(const Announcement& announcement);
// One message of the announcement.
struct AnnouncementPart {
    std::string subject;
    std::string serial;  // of its MSGID
    std::string text;    // AREA, the kludges, the listing, the tear and origin lines
};

// The messages of the announcement: one, or parts "(1/3)" in the subject
// when its text would pass largestMessage. Each has its MSGID, whose
// serial comes of the board, the tag and the files it lists with the runs
// their stays began in, so that the same announcement written twice has
// the same, and a file announced again on its return gives a new one.
std::vector<AnnouncementPart> announcementParts(const Announcement& announcement);
// The packet of the messages, from the board to the destination.
std::string announcementPacket(const Announcement& announcement);
// The listing as a text file of code page 437, CR LF after every line.
std::string announcementText(const Announcement& announcement);

}  // namespace tally
