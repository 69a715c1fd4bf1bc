// The screen model as a picture, for tests that compare a drawn screen with
// a fixture in tests/data/screens: its 25 rows of text (code page 437 as
// UTF-8), then 25 rows of one letter per cell for its colours, then what
// each letter stands for, "a = 1 on 3" (foreground on background).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "console/screen.h"
#include "support/cp437_text.h"
#include "support/fake_devices.h"
#include "support/worked_example.h"

namespace tally::testing {

inline std::string screenPicture(const Screen& screen) {
    std::string picture;
    for (const std::string& row : screenRows(screen)) picture += row + "\n";
    std::vector<ColourPair> legend;
    picture += "\n";
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            ColourPair colour = screen.cell(row, column).colour;
            std::size_t letter = 0;
            while (letter < legend.size() && legend[letter] != colour) ++letter;
            if (letter == legend.size()) legend.push_back(colour);
            picture += static_cast<char>('a' + letter);
        }
        picture += "\n";
    }
    picture += "\n";
    for (std::size_t letter = 0; letter < legend.size(); ++letter) {
        picture += std::string(1, static_cast<char>('a' + letter)) + " = " +
                   std::to_string(legend[letter].foreground) + " on " +
                   std::to_string(legend[letter].background) + "\n";
    }
    return picture;
}

inline void expectScreenPicture(const Screen& screen, const std::string& name) {
    std::string path = dataFile("screens/" + name + ".txt");
    std::string picture = screenPicture(screen);
    if (const char* write = std::getenv("TALLYMAN_WRITE_PICTURES"); write && *write == '1') {
        std::ofstream(path, std::ios::binary) << picture;
        return;
    }
    EXPECT_EQ(picture, fileContents(path)) << "the screen against " << path;
}

}  // namespace tally::testing
