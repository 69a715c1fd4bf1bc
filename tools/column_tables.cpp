// Prints the bulletin's tables of columns as JSON, for the scripts that
// read bulletins back: {"overview": [...], "downloads": [...], ...}, each
// column as {"name", "first", "width", "form"}. The overview's table, then
// each kind of list's, by its name on the command line.
#include <iostream>
#include <span>
#include <string>

#include "bulletin/list_kinds.h"

namespace {

std::string table(std::span<const tally::Column> columns) {
    std::string text = "[";
    for (const tally::Column& column : columns) {
        if (text.size() > 1) text += ", ";
        text += "{\"name\": \"" + std::string(column.name) +
                "\", \"first\": " + std::to_string(column.first) +
                ", \"width\": " + std::to_string(column.width) + ", \"form\": \"" +
                (column.form == tally::FieldForm::Number ? "Number" : "Text") + "\"}";
    }
    return text + "]";
}

}  // namespace

int main() {
    std::cout << "{\"overview\": " << table(tally::overviewColumns);
    for (const tally::ListKindRow& kind : tally::listKinds) {
        std::cout << ",\n \"" << kind.option << "\": " << table(kind.columns);
    }
    std::cout << "}\n";
}
