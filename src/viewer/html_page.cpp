#include "viewer/html_page.h"

#include <array>

#include "platform/cp437.h"
#include "viewer/bulletin_codes.h"

namespace tally {

namespace {

// The PC's text palette, by colour number.
constexpr std::array<std::string_view, 16> palette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

// What text looks like before the first colour code: light grey on black.
constexpr ColourPair pageColours{7, 0};

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string colourClasses() {
    std::string css;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        css += ".f" + std::to_string(i) + "{color:" + std::string(palette[i]) + "}\n";
    }
    for (std::size_t i = 0; i < 8; ++i) {
        css += ".b" + std::to_string(i) + "{background:" + std::string(palette[i]) + "}\n";
    }
    return css;
}

// The line height is the font's own (ascent and descent), which is the
// height of its box-drawing glyphs: vertical lines run on from row to row
// without a gap, and no row paints over the next.
std::string head(std::string_view title, ColourPair background) {
    std::string page = std::string(palette[static_cast<std::size_t>(background.background)]);
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           escaped(title) +
           "</title>\n<style>\n"
           "body{margin:0;background:" +
           page +
           "}\n"
           "pre{display:inline-block;margin:0;padding:8px;width:80ch;"
           "font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",\"Noto Sans Mono\",Consolas,"
           "monospace;font-size:16px;line-height:normal;color:#AAAAAA;background:" +
           page + "}\n" + colourClasses() +
           ".k{animation:k 1s step-end infinite}\n@keyframes k{50%{color:transparent}}\n"
           "</style>\n</head>\n<body>\n<pre>";
}

// A background is named only where it is not the page's own.
std::string openSpan(ColourPair colour, ColourPair page) {
    std::string classes = "f" + std::to_string(colour.baseForeground());
    if (colour.background != page.background) classes += " b" + std::to_string(colour.background);
    if (colour.blinks()) classes += " k";
    return "<span class=\"" + classes + "\">";
}

// The rows of the bulletin as spans of one colour each.
std::string body(std::string_view bulletin, ColourPair page) {
    std::string out;
    std::string run;
    ColourPair colour = pageColours;
    auto endRun = [&] {
        if (!run.empty()) out += openSpan(colour, page) + run + "</span>";
        run.clear();
    };
    ColourPair code;
    while (!bulletin.empty()) {
        std::size_t used = 1;
        if (bulletin.starts_with(clearScreenCode)) {
            used = clearScreenCode.size();
        } else if (colourCode(bulletin, code)) {
            if (code != colour) endRun();
            colour = code;
            used = colourCodeSize;
        } else if (bulletin.starts_with("\r\n")) {
            endRun();
            out += "\n";
            used = 2;
        } else {
            run += escaped(cp437Glyph(static_cast<std::uint8_t>(bulletin[0])));
        }
        bulletin.remove_prefix(used);
    }
    endRun();
    return out;
}

ColourPair firstColour(std::string_view bulletin) {
    ColourPair colour;
    for (std::size_t at = bulletin.find('@'); at != std::string_view::npos;
         at = bulletin.find('@', at + 1)) {
        if (colourCode(bulletin.substr(at), colour)) return colour;
    }
    return pageColours;
}

}  // namespace

std::string htmlPage(std::string_view bulletin) {
    std::string title = bulletinTitle(bulletin);
    if (title.empty()) title = "Bulletin";
    ColourPair page = firstColour(bulletin);
    return head(title, page) + body(bulletin, page) + "</pre>\n</body>\n</html>\n";
}

}  // namespace tally
