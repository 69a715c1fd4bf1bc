// The lines of a bulletin file, each ended by CR LF, and the fields of its
// rows, for the tests that read what a run wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulletin/line_columns.h"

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

// The text of one field of a row, as its column stands in the table.
inline std::string fieldOf(const std::string& line, const Column& column) {
    return line.substr(static_cast<std::size_t>(column.first),
                       static_cast<std::size_t>(column.width));
}

// The same without the blanks around it.
inline std::string trimmedFieldOf(const std::string& line, const Column& column) {
    std::string field = fieldOf(line, column);
    field.erase(0, field.find_first_not_of(' '));
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
}

}  // namespace tally::testing
