// Builds the four host files of a board byte by byte, in the host's layouts,
// from a plain description: for the sample board generator and for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tally::board {

using Bytes = std::vector<std::uint8_t>;

// A text field's characters and, when it should differ, its length byte.
struct Text {
    std::string characters;
    std::optional<std::uint8_t> lengthByte;

    Text() = default;
    Text(std::string text) : characters(std::move(text)) {}
    Text(const char* text) : characters(text) {}
    Text(std::string text, std::uint8_t length) : characters(std::move(text)), lengthByte(length) {}
};

struct Entry {
    std::int32_t leadField = 0;
    std::int32_t size = 0;
    Text fileName;
    std::int16_t downloads = 0;
    std::int16_t area = 1;
    std::uint8_t marker[2] = {'#', 1};
};

struct Board {
    Text bbsName = "Test Board";
    Text catalogueDir;
    std::uint8_t nodeNumber = 1;
    std::int16_t fileAreaCount = 0;
    std::int16_t highestConference = 0;
    std::size_t configurationSize = 1024;
    std::vector<Text> bulletinDirs = {Text()};  // conference 0 first
    std::vector<Text> areaNames;                // area 1 first
    std::vector<Entry> entries;
    std::optional<std::int32_t> entryCount;  // the header's count, if not the number of entries
};

Bytes configurationBytes(const Board& board);
Bytes conferenceBytes(const Board& board);
Bytes fileAreaBytes(const Board& board);
Bytes catalogueBytes(const Board& board);
Bytes catalogueEntryBytes(const Entry& entry);

void writeFile(const std::string& path, const Bytes& bytes);

// The four host files in one input of the whole-run fuzzer: MAKEWILD.DAT,
// CONFDESC.DAT, FILEAREA.DAT and ALLFILES.DAT, each as a 32-bit
// little-endian length and its bytes. A short input gives short files.
struct HostFiles {
    Bytes configuration;
    Bytes conferences;
    Bytes fileAreas;
    Bytes catalogue;
};
Bytes packHostFiles(const HostFiles& files);
HostFiles unpackHostFiles(const std::uint8_t* data, std::size_t size);
// MAKEWILD.DAT, CONFDESC.DAT and FILEAREA.DAT in `directory`.
void writeConfigurationFiles(const std::string& directory, const Board& board);
// Those, and ALLFILES.DAT in
// `catalogueDirectory` (a path of this machine, defaulting to `directory`).
void writeBoard(const std::string& directory, const Board& board,
                const std::string& catalogueDirectory = "");

}  // namespace tally::board
