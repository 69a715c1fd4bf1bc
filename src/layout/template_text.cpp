#include "layout/template_text.h"

#include <cstdio>

#include "core/cp437.h"

namespace tally {

namespace {

bool isControl(std::uint32_t code) {
    return code < 0x20 || code == 0x7f;
}

std::string hex(const char* form, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

// Why `code` has no place in a template. The character itself is not
// shown: it may be one that a terminal acts on.
std::string refusal(char32_t code, std::optional<std::uint8_t> cp437) {
    if (isControl(code)) {
        return "the control character " + hex("U+%04X", code) +
               "; the host or a terminal acts on it";
    }
    if (!cp437) return hex("U+%04X", code) + " is not a character of code page 437";
    return hex("U+%04X", code) + " stands for the control byte " + hex("0x%02X", *cp437) +
           ", which the host or a terminal acts on";
}

std::optional<TemplateFault> decodedLine(std::string_view utf8, int number, std::string& line) {
    if (utf8.ends_with('\r')) utf8.remove_suffix(1);
    line.reserve(utf8.size());
    std::size_t at = 0;
    for (int column = 1; at < utf8.size(); ++column) {
        if (char c = utf8[at]; c >= 0x20 && c < 0x7f) {
            line += c;
            ++at;
            continue;
        }
        std::optional<char32_t> code = nextUtf8Character(utf8, at);
        if (!code) return TemplateFault{number, column, "not UTF-8"};
        std::optional<std::uint8_t> cp437 = isControl(*code) ? std::nullopt : cp437Code(*code);
        if (!cp437 || isControl(*cp437))
            return TemplateFault{number, column, refusal(*code, cp437)};
        line += static_cast<char>(*cp437);
    }
    return std::nullopt;
}

}  // namespace

std::optional<TemplateFault> templateLines(std::string_view utf8, std::vector<std::string>& lines) {
    if (utf8.starts_with("\xef\xbb\xbf")) utf8.remove_prefix(3);
    int number = 0;
    while (!utf8.empty()) {
        std::size_t end = utf8.find('\n');
        std::string_view text = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        lines.emplace_back();
        if (auto fault = decodedLine(text, ++number, lines.back())) return fault;
    }
    return std::nullopt;
}

}  // namespace tally
