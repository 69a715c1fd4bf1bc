// make_board: builds the four host files of a board from a readable
// description, so that no binary host file needs to be kept by hand.
//
//   make_board DESCRIPTION DIRECTORY
//   make_board --fuzz-seed DESCRIPTION FILE   the four files as one fuzzer input
//
// board/board_description.h tells the description's lines. A relative catalogue or bulletin
// directory is created inside DIRECTORY.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "board/board_description.h"
#include "board/host_board.h"

namespace {

using tally::board::Board;
using tally::board::Entry;
using tally::board::Generated;
using tally::board::readDescription;

// Joins a path from the description to the host directory, turning each DOS separator around: with
// directory "out", DATA\CAT becomes out/DATA/CAT.
std::string hostPath(const std::string& directory, const std::string& dosName) {
    std::string path = dosName;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return directory + "/" + path;
}

// Takes three draws from the generator in separate statements, so their order is fixed. Reordering
// them, or adding one, changes every later entry made from the same seed. The areas value must be
// at least 1, as it is the divisor; area numbers then run from 1 to areas.
Entry generatedEntry(std::mt19937& random, int areas, long long number) {
    Entry entry;
    entry.area = static_cast<std::int16_t>(random() % static_cast<unsigned>(areas) + 1);
    entry.size = static_cast<std::int32_t>(random() % 4000 + 1);
    entry.downloads = static_cast<std::int16_t>(random() % 200);
    // The remainder keeps the stem to eight characters, the DOS limit: F and up to seven digits.
    // Names repeat after ten million entries, so number 10000001 gives F1.ZIP again.
    entry.fileName = "F" + std::to_string(number % 10000000) + ".ZIP";
    return entry;
}

// Each generated entry in turn, numbered on from the last generation.
template <typename Use>
void forEachGenerated(const Board& board, const std::vector<Generated>& generated, Use use) {
    // A board with no file areas still gets a divisor of 1, which puts its generated entries in
    // area 1.
    int areas = std::max<int>(1, board.fileAreaCount);
    long long number = 0;
    for (const Generated& more : generated) {
        // Seeding afresh for each generation means that changing one count leaves the areas, sizes
        // and downloads of later generations alone; only their file names shift, because the
        // number runs on.
        std::mt19937 random(more.seed);
        for (long long i = 0; i < more.count; ++i) use(generatedEntry(random, areas, ++number));
    }
}

// The catalogue is streamed: a generated one can be far larger than memory likes.
void writeCatalogue(const std::string& path, Board& board,
                    const std::vector<Generated>& generated) {
    // Two listed entries and generations of 3 and 5 give 10. The count is set before
    // catalogueBytes runs, since the generated entries never enter the board here.
    long long total = static_cast<long long>(board.entries.size());
    for (const Generated& more : generated) total += more.count;
    board.entryCount = static_cast<std::int32_t>(total);
    // The listed entries leave the board so that catalogueBytes does not see them; they are
    // written one by one below. The clear is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<Entry> listed = std::move(board.entries);
    board.entries.clear();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto put = [&out](const tally::board::Bytes& bytes) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };
    put(tally::board::catalogueBytes(board));
    for (const Entry& entry : listed) put(tally::board::catalogueEntryBytes(entry));
    forEachGenerated(board, generated,
                     [&put](const Entry& entry) { put(tally::board::catalogueEntryBytes(entry)); });
    // Stream errors stick, so this one test also catches a failed open or an earlier failed put.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void writeDirectory(const std::string& directory, Board& board,
                    const std::vector<Generated>& generated) {
    std::filesystem::create_directories(directory);
    std::string catalogueDirectory = hostPath(directory, board.catalogueDir.characters);
    std::filesystem::create_directories(catalogueDirectory);
    for (const auto& bulletinDir : board.bulletinDirs) {
        std::filesystem::create_directories(hostPath(directory, bulletinDir.characters));
    }
    tally::board::writeConfigurationFiles(directory, board);
    // Comes last because it empties board.entries, and needs the catalogue directory to exist, as
    // opening a stream creates none.
    writeCatalogue(catalogueDirectory + "/ALLFILES.DAT", board, generated);
}

// Unlike writeCatalogue, this holds every generated entry in memory, so large counts cost
// accordingly.
void writeFuzzSeed(const std::string& path, Board& board, const std::vector<Generated>& generated) {
    forEachGenerated(board, generated,
                     [&board](const Entry& entry) { board.entries.push_back(entry); });
    tally::board::writeFile(path, tally::board::packHostFiles({
                                      tally::board::configurationBytes(board),
                                      tally::board::conferenceBytes(board),
                                      tally::board::fileAreaBytes(board),
                                      tally::board::catalogueBytes(board),
                                  }));
}

}  // namespace

int main(int argc, char** argv) {
    bool seed = argc == 4 && std::string(argv[1]) == "--fuzz-seed";
    if (argc != 3 && !seed) {
        std::cerr << "usage: make_board DESCRIPTION DIRECTORY\n"
                     "       make_board --fuzz-seed DESCRIPTION FILE\n";
        return 2;
    }
    try {
        std::vector<Generated> generated;
        // Fills generated as well as returning the board; both writers need the pair.
        Board board = readDescription(argv[seed ? 2 : 1], generated);
        if (seed) {
            writeFuzzSeed(argv[3], board, generated);
        } else {
            writeDirectory(argv[2], board, generated);
        }
    } catch (const std::exception& failure) {
        std::cerr << "make_board: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
