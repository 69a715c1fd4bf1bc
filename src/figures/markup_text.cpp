#include "figures/markup_text.h"

#include "core/cp437.h"
#include "layout/format_number.h"

namespace tally {

std::string xmlText(std::string_view cp437) {
    std::string text;
    for (char c : cp437ToUtf8(cp437)) {
        switch (c) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '>':
                text += "&gt;";
                break;
            case '"':
                text += "&quot;";
                break;
            case '\'':
                text += "&apos;";
                break;
            default:
                text += c;
        }
    }
    return text;
}

std::string plainFigure(std::int64_t value) {
    std::string formatted = formatNumber(value, 24);
    return formatted.substr(formatted.find_first_not_of(' '));
}

}  // namespace tally
