// A packet of FidoNet-technology messages as every tosser takes one: the
// header of FTS-0001's type 2 with the fields FSC-0048 (type 2+) adds for
// zones and points, then each message in FTS-0001's packed form, then two
// zero bytes. Numbers are 16-bit little-endian; texts code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/ftn_address.h"

namespace tally {

// A moment as local time, and how far that is ahead of UTC, in seconds.
struct PacketTime {
    std::int64_t unixSeconds = 0;
    int utcOffset = 0;
};

struct PacketHeader {
    FtnAddress from;
    FtnAddress to;
    PacketTime time;
    std::string password;  // at most 8 characters; "" for none
};

struct PackedMessage {
    FtnAddress from;
    FtnAddress to;
    PacketTime time;
    std::string toName;    // at most 35 characters
    std::string fromName;  // at most 35
    std::string subject;   // at most 71
    std::string text;      // its lines each ended by CR, its control lines first
};

inline constexpr std::size_t packetHeaderSize = 58;
// FTSC's code for a program without a code of its own.
inline constexpr std::uint8_t unregisteredProduct = 0xfe;

// "03 Jan 27  02:29:00": FTS-0001's date and time of a message.
std::string messageDateTime(const PacketTime& time);
// "0100", "-0500": FTS-4008's offset from UTC, for the TZUTC kludge.
std::string utcOffsetText(int utcOffset);
std::string packetBytes(const PacketHeader& header, const std::vector<PackedMessage>& messages);

}  // namespace tally
