// The lines of a bulletin file, each ended by CR LF, for the tests that
// read what a run wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tally::testing {

inline std::vector<std::string> bulletinLinesOf(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        result.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "nothing after the last line end";
    return result;
}

}  // namespace tally::testing
