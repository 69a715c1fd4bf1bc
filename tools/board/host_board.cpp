/*
 * Lays out the host's files as byte vectors: each builder starts from zeroed bytes of the full
 * size and puts the fields at their fixed offsets, so whatever isn't set stays 0. Numbers are
 * little-endian, and texts have a length byte in front. The write functions send the results to
 * disk, while packHostFiles and unpackHostFiles carry all four files in one run of bytes and must
 * agree on their order.
 */
#include "board/host_board.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace tally::board {

namespace {

// A field takes size + 1 bytes: the name at 64 with size 30 ends at 94, and the next field starts
// at 95. Characters past `size` are cut, but the length byte is the one given or else the count
// before the cut, so a test can make the two disagree.
void putText(Bytes& bytes, std::size_t offset, std::size_t size, const Text& text) {
    bytes[offset] = text.lengthByte.value_or(static_cast<std::uint8_t>(text.characters.size()));
    std::size_t count = std::min(size, text.characters.size());
    std::copy_n(text.characters.begin(), count, bytes.begin() + static_cast<long>(offset) + 1);
}

// The unsigned copy makes the shift plain for negative values: -2 is 0xfffe and is stored as fe
// ff.
void putInt16(Bytes& bytes, std::size_t offset, std::int16_t value) {
    auto raw = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(raw & 0xff);
    bytes[offset + 1] = static_cast<std::uint8_t>(raw >> 8);
}

void putInt32(Bytes& bytes, std::size_t offset, std::int32_t value) {
    auto raw = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = (raw >> (8 * i)) & 0xff;
}

}  // namespace

Bytes configurationBytes(const Board& board) {
    // The last field ends at byte 804, so at least 805 bytes are built whatever size is asked for.
    // The resize at the end then cuts or keeps: a size of 100 gives the first 100 bytes of a
    // complete file, and the default 1024 leaves zeros after the fields.
    Bytes bytes(std::max<std::size_t>(board.configurationSize, 805), 0);
    putText(bytes, 64, 30, board.bbsName);
    putText(bytes, 95, 67, board.catalogueDir);
    bytes[794] = board.nodeNumber;
    putInt16(bytes, 801, board.fileAreaCount);
    putInt16(bytes, 803, board.highestConference);
    bytes.resize(board.configurationSize);
    return bytes;
}

Bytes conferenceBytes(const Board& board) {
    Bytes bytes(600 * board.bulletinDirs.size(), 0);
    for (std::size_t i = 0; i < board.bulletinDirs.size(); ++i) {
        // One record of 600 bytes per conference, from 0: the directory of conference 2 starts at
        // 1200 + 179 = 1379.
        putText(bytes, 600 * i + 179, 67, board.bulletinDirs[i]);
    }
    return bytes;
}

Bytes fileAreaBytes(const Board& board) {
    Bytes bytes(303 * board.areaNames.size(), 0);
    for (std::size_t i = 0; i < board.areaNames.size(); ++i) {
        // Area 1 is record 0, so the name of area 3 starts at 2 * 303 = 606.
        putText(bytes, 303 * i, 30, board.areaNames[i]);
    }
    return bytes;
}

// The fields are put at offsets within one record; catalogueBytes appends the records, so an entry
// needn't know its position.
Bytes catalogueEntryBytes(const Entry& entry) {
    Bytes bytes(297, 0);
    putInt32(bytes, 0, entry.leadField);
    putInt32(bytes, 4, entry.size);
    putText(bytes, 8, 12, entry.fileName);
    putInt16(bytes, 139, entry.downloads);
    putInt16(bytes, 143, entry.area);
    bytes[291] = entry.marker[0];
    bytes[292] = entry.marker[1];
    return bytes;
}

Bytes catalogueBytes(const Board& board) {
    // A header as long as an entry comes first, which puts the entry with index i at 297 * (i +
    // 1). Its count can be set apart from the real number of entries.
    Bytes bytes(297, 0);
    putInt32(bytes, 8, board.entryCount.value_or(static_cast<std::int32_t>(board.entries.size())));
    for (const Entry& entry : board.entries) {
        Bytes entryBytes = catalogueEntryBytes(entry);
        bytes.insert(bytes.end(), entryBytes.begin(), entryBytes.end());
    }
    return bytes;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state, so this one check covers opening as
    // well as writing. The directory must exist already, as a stream doesn't create it.
    if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes packHostFiles(const HostFiles& files) {
    Bytes packed;
    for (const Bytes* file :
         {&files.configuration, &files.conferences, &files.fileAreas, &files.catalogue}) {
        // An empty file still gets its four length bytes, which keeps the files after it in their
        // places.
        Bytes length(4, 0);
        putInt32(length, 0, static_cast<std::int32_t>(file->size()));
        packed.insert(packed.end(), length.begin(), length.end());
        packed.insert(packed.end(), file->begin(), file->end());
    }
    return packed;
}

// Accepts any bytes: `at` never passes `size`, so the subtractions can't wrap. Ten bytes whose
// first length says 100 give a configuration of the 6 bytes left, then no room for another length,
// and the other three files stay empty.
HostFiles unpackHostFiles(const std::uint8_t* data, std::size_t size) {
    HostFiles files;
    std::size_t at = 0;
    for (Bytes* file :
         {&files.configuration, &files.conferences, &files.fileAreas, &files.catalogue}) {
        if (size - at < 4) break;
        // Each byte is widened before its shift; as an int, a high byte of 0x80 or more would be
        // shifted into the sign bit.
        std::size_t length = static_cast<std::size_t>(data[at]) |
                             static_cast<std::size_t>(data[at + 1]) << 8 |
                             static_cast<std::size_t>(data[at + 2]) << 16 |
                             static_cast<std::size_t>(data[at + 3]) << 24;
        at += 4;
        length = std::min(length, size - at);
        file->assign(data + at, data + at + length);
        at += length;
    }
    return files;
}

void writeConfigurationFiles(const std::string& directory, const Board& board) {
    writeFile(directory + "/MAKEWILD.DAT", configurationBytes(board));
    writeFile(directory + "/CONFDESC.DAT", conferenceBytes(board));
    writeFile(directory + "/FILEAREA.DAT", fileAreaBytes(board));
}

// `catalogueDirectory` decides where the file lands and leaves the board's own catalogueDir,
// written into the configuration, as it is. The two must be matched by the caller.
void writeBoard(const std::string& directory, const Board& board,
                const std::string& catalogueDirectory) {
    writeConfigurationFiles(directory, board);
    std::string catalogueAt = catalogueDirectory.empty() ? directory : catalogueDirectory;
    writeFile(catalogueAt + "/ALLFILES.DAT", catalogueBytes(board));
}

}  // namespace tally::board
