#include "ftn/announcement.h"

#include <cstdio>

#include "core/product.h"
#include "core/sha1.h"

namespace tally {

namespace {

constexpr std::size_t subjectMost = 71;
constexpr std::size_t lineMost = 79;
constexpr std::string_view subjectStart = "New files at ";
constexpr std::string_view fromName = "TallyMan";
constexpr std::string_view toName = "All";

std::string trimmedRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string grouped(std::int64_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3 && digits[at - 4] != '-'; at -= 3) {
        digits.insert(at - 3, ".");
    }
    return digits;
}

std::string areaLine(const AnnouncedFile& file, bool continued) {
    std::string line = "Area " + std::to_string(file.area) + ": " + trimmedRight(file.areaName);
    if (continued) line += " (continued)";
    return line.substr(0, lineMost);
}

std::string fileLine(const AnnouncedFile& file) {
    char size[32];
    std::snprintf(size, sizeof size, "%13s K-bytes", grouped(file.kbytes).c_str());
    std::string name = file.name;
    name.resize(12, ' ');
    return "  " + name + " " + size + "  arrived " + file.arrived;
}

std::string headingLine(const Announcement& announcement) {
    std::string line = std::string(subjectStart) + trimmedRight(announcement.bbsName);
    if (announcement.since) line += " since " + *announcement.since;
    return line.substr(0, lineMost);
}

// A part's lines and the files they list.
struct Part {
    std::vector<std::string> lines;
    std::vector<AnnouncedFile> files;
    std::size_t bytes = 0;  // its lines' with their line ends

    void add(std::string line) {
        bytes += line.size() + 1;
        lines.push_back(std::move(line));
    }
};

Part startedPart(const Announcement& announcement) {
    Part part;
    part.add(headingLine(announcement));
    part.add("");
    return part;
}

// Each part: the heading, then as many areas' and files' lines as keep its
// text under `room`, an area cut short going on in the next part under its
// name again.
std::vector<Part> partsOf(const Announcement& announcement, std::size_t room) {
    std::vector<Part> parts(1, startedPart(announcement));
    int area = -1;
    for (const AnnouncedFile& file : announcement.files) {
        std::string line = fileLine(file);
        bool newArea = file.area != area;
        std::size_t need = line.size() + 1 + (newArea ? areaLine(file, false).size() + 1 : 0);
        if (parts.back().bytes + need > room && !parts.back().files.empty()) {
            parts.push_back(startedPart(announcement));
            if (!newArea) parts.back().add(areaLine(file, true));
        }
        if (newArea) parts.back().add(areaLine(file, false));
        area = file.area;
        parts.back().add(std::move(line));
        parts.back().files.push_back(file);
    }
    return parts;
}

std::string hexSerial(std::string_view bytes) {
    std::array<std::uint8_t, 20> digest = sha1(bytes);
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", digest[0], digest[1], digest[2],
                  digest[3]);
    return text;
}

// What a part's MSGID stands for: the board, the tag, its place among the
// parts, and each file it lists with the run its stay began in.
std::string serialOf(const Announcement& announcement, const std::vector<AnnouncedFile>& files,
                     std::size_t part, std::size_t parts) {
    std::string identity = ftnAddressText(announcement.settings.from) + '\n' +
                           announcement.bbsName + '\n' + announcement.settings.tag + '\n' +
                           std::to_string(part) + '/' + std::to_string(parts) + '\n';
    for (const AnnouncedFile& file : files) {
        identity += std::to_string(file.area) + ' ' + file.name + ' ' +
                    std::to_string(file.kbytes) + ' ' + std::to_string(file.began) + '\n';
    }
    return hexSerial(identity);
}

std::string subjectOf(const Announcement& announcement, std::size_t part, std::size_t parts) {
    std::string suffix =
        parts == 1 ? "" : " (" + std::to_string(part + 1) + "/" + std::to_string(parts) + ")";
    std::string name = trimmedRight(announcement.bbsName);
    name = name.substr(0, subjectMost - subjectStart.size() - suffix.size());
    return std::string(subjectStart) + name + suffix;
}

std::string originLine(const Announcement& announcement) {
    std::string address = " (" + ftnAddressText(announcement.settings.from) + ")";
    std::string start = " * Origin: ";
    std::string name = trimmedRight(announcement.bbsName);
    return start + name.substr(0, lineMost - start.size() - address.size()) + address;
}

// The control lines and the end of every part, without its listing.
std::string kludges(const Announcement& announcement, const std::string& serial) {
    const std::string address = ftnAddressText(announcement.settings.from);
    return "AREA:" + announcement.settings.tag + "\r\x01MSGID: " + address + " " + serial +
           "\r\x01"
           "CHRS: CP437 2\r\x01TZUTC: " +
           utcOffsetText(announcement.time.utcOffset) + "\r\x01PID: " + std::string(productName) +
           " " + std::string(versionNumber) + "\r";
}

std::string ending(const Announcement& announcement) {
    return "--- " + std::string(productName) + " " + std::string(versionNumber) + "\r" +
           originLine(announcement) + "\r";
}

}  // namespace

std::vector<std::string> announcementLines(const Announcement& announcement) {
    std::vector<std::string> lines;
    for (const Part& part : partsOf(announcement, SIZE_MAX)) {
        lines.insert(lines.end(), part.lines.begin(), part.lines.end());
    }
    return lines;
}

std::vector<AnnouncementPart> announcementParts(const Announcement& announcement) {
    // The kludges' and the end's bytes, with a serial's room, come off each part's.
    std::size_t frame = kludges(announcement, "00000000").size() + ending(announcement).size();
    std::vector<Part> parts = partsOf(announcement, largestMessage - 1 - frame);
    std::vector<AnnouncementPart> announced;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        std::string serial = serialOf(announcement, parts[part].files, part, parts.size());
        std::string text = kludges(announcement, serial);
        for (const std::string& line : parts[part].lines) text += line + "\r";
        text += ending(announcement);
        announced.push_back({subjectOf(announcement, part, parts.size()), serial, std::move(text)});
    }
    return announced;
}

std::string announcementPacket(const Announcement& announcement) {
    const AnnouncementSettings& settings = announcement.settings;
    PacketHeader header{settings.from, settings.to, announcement.time, settings.password};
    std::vector<PackedMessage> messages;
    for (AnnouncementPart& part : announcementParts(announcement)) {
        messages.push_back({settings.from, settings.to, announcement.time, std::string(toName),
                            std::string(fromName), std::move(part.subject), std::move(part.text)});
    }
    return packetBytes(header, messages);
}

std::string announcementText(const Announcement& announcement) {
    std::string text;
    for (const std::string& line : announcementLines(announcement)) text += line + "\r\n";
    return text;
}

}  // namespace tally
