#include "ftn/ftn_packet.h"

#include <array>
#include <cstdio>

#include "core/calendar_days.h"
#include "core/product.h"

namespace tally {

namespace {

CalendarFields fieldsOf(const PacketTime& time) {
    return calendarFields(time.unixSeconds + time.utcOffset);
}

constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void putWord(std::string& bytes, int value) {
    auto word = static_cast<std::uint16_t>(value);
    bytes += static_cast<char>(word & 0xff);
    bytes += static_cast<char>(word >> 8);
}

// A text in a field of `size` bytes, NUL-padded, cut to leave one NUL.
void putFixed(std::string& bytes, std::string_view text, std::size_t size) {
    std::string field(text.substr(0, size));
    field.resize(size, '\0');
    bytes += field;
}

void putTerminated(std::string& bytes, std::string_view text, std::size_t most) {
    bytes += text.substr(0, most);
    bytes += '\0';
}

// Numbers of the version for the header's bytes: 3.20 is 3 and 20.
int versionPart(bool major) {
    std::size_t dot = versionNumber.find('.');
    std::string_view part = major ? versionNumber.substr(0, dot) : versionNumber.substr(dot + 1);
    int value = 0;
    for (char c : part) value = value * 10 + (c - '0');
    return value;
}

std::string headerBytes(const PacketHeader& header) {
    CalendarFields time = fieldsOf(header.time);
    const FtnAddress& from = header.from;
    const FtnAddress& to = header.to;
    std::string bytes;
    putWord(bytes, from.node);
    putWord(bytes, to.node);
    putWord(bytes, time.year);
    putWord(bytes, static_cast<int>(time.month) - 1);
    putWord(bytes, static_cast<int>(time.day));
    putWord(bytes, time.hour);
    putWord(bytes, time.minute);
    putWord(bytes, time.second);
    putWord(bytes, 0);  // baud
    putWord(bytes, 2);  // the packet's type
    // FSC-0048: a point's packet names no net here, its boss's net in auxNet.
    putWord(bytes, from.point != 0 ? 0xffff : from.net);
    putWord(bytes, to.net);
    bytes += static_cast<char>(unregisteredProduct);
    bytes += static_cast<char>(versionPart(true));
    putFixed(bytes, header.password, 8);
    putWord(bytes, from.zone);
    putWord(bytes, to.zone);
    putWord(bytes, from.point != 0 ? from.net : 0);  // auxNet
    putWord(bytes, 0x0100);  // the capability word, byte-swapped, to validate it
    bytes += '\0';           // the product code's high byte
    bytes += static_cast<char>(versionPart(false));
    putWord(bytes, 0x0001);  // capable of type 2+
    putWord(bytes, from.zone);
    putWord(bytes, to.zone);
    putWord(bytes, from.point);
    putWord(bytes, to.point);
    bytes.append(4, '\0');  // product data
    return bytes;
}

std::string messageBytes(const PackedMessage& message) {
    std::string bytes;
    putWord(bytes, 2);  // a packed message
    putWord(bytes, message.from.node);
    putWord(bytes, message.to.node);
    putWord(bytes, message.from.net);
    putWord(bytes, message.to.net);
    putWord(bytes, 0);  // attributes
    putWord(bytes, 0);  // cost
    putFixed(bytes, messageDateTime(message.time), 20);
    putTerminated(bytes, message.toName, 35);
    putTerminated(bytes, message.fromName, 35);
    putTerminated(bytes, message.subject, 71);
    putTerminated(bytes, message.text, message.text.size());
    return bytes;
}

}  // namespace

std::string messageDateTime(const PacketTime& time) {
    CalendarFields fields = fieldsOf(time);
    char text[64];
    std::snprintf(text, sizeof text, "%02u %s %02d  %02d:%02d:%02d", fields.day,
                  monthNames[fields.month - 1].data(), fields.year % 100, fields.hour,
                  fields.minute, fields.second);
    return text;
}

std::string utcOffsetText(int utcOffset) {
    int minutes = (utcOffset < 0 ? -utcOffset : utcOffset) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d%02d", utcOffset < 0 ? "-" : "", minutes / 60,
                  minutes % 60);
    return text;
}

std::string packetBytes(const PacketHeader& header, const std::vector<PackedMessage>& messages) {
    std::string bytes = headerBytes(header);
    for (const PackedMessage& message : messages) bytes += messageBytes(message);
    bytes.append(2, '\0');
    return bytes;
}

}  // namespace tally
