#include "viewer/html_page.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/cp437.h"
#include "viewer/bulletin_title.h"
#include "viewer/page_font.h"

namespace tally {

namespace {

// The PC's text palette, by colour number.
constexpr std::array<std::string_view, 16> palette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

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

// The page's own font, whose line height (its ascent and descent) is the
// height of its box-drawing glyphs: vertical lines run on from row to row
// without a gap, and no row paints over the next. The 80 columns (0.602 em
// each) shrink to fit a narrow window and stand centred in a wide one. In a
// narrow one the glyphs are placed at fractions of a pixel, or the rounded
// widths of small letters would add up past the window's edge.
std::string style(ColourPair background) {
    std::string page = std::string(palette[static_cast<std::size_t>(background.background)]);
    return pageFontFace() + "body{margin:0;text-align:center;background:" + page +
           "}\n"
           "pre{display:inline-block;margin:0;padding:8px;width:80ch;text-align:left;"
           "font-family:\"" +
           std::string(pageFontFamily) +
           "\",monospace;font-size:min(16px,calc((100vw - 16px) / 48.2));"
           "line-height:normal;color:#AAAAAA;background:" +
           page + "}\n" + colourClasses() +
           "@media (max-width:815px){pre{text-rendering:geometricPrecision}}\n" +
           ".k{animation:k 1s step-end infinite}\n@keyframes k{50%{color:transparent}}\n"
           "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n"
           "p{margin:0 0 8px;font:12px sans-serif;color:#AAAAAA}\n";
}

std::string head(std::string_view title, ColourPair background) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           escaped(cp437ToUtf8(title)) + "</title>\n<style>\n" + style(background) +
           "</style>\n</head>\n<body>\n<pre>";
}

// The lines and blocks of the frame (codes 0xB0 to 0xDF), which a screen
// reader would read out one by one.
bool isFrameGlyph(char c) {
    auto code = static_cast<std::uint8_t>(c);
    return code >= 0xb0 && code <= 0xdf;
}

// The characters of one colour, the frame's hidden from assistive technology.
class Run {
  public:
    void add(char c) {
        if (isFrameGlyph(c) != inFrame_) {
            text_ += inFrame_ ? "</span>" : "<span aria-hidden=\"true\">";
            inFrame_ = !inFrame_;
        }
        text_ += escaped(cp437Glyph(static_cast<std::uint8_t>(c)));
    }
    bool empty() const { return text_.empty(); }
    std::string take() {
        if (inFrame_) text_ += "</span>";
        inFrame_ = false;
        return std::exchange(text_, {});
    }

  private:
    std::string text_;
    bool inFrame_ = false;
};

// A background is named only where it is not the page's own.
std::string openSpan(ColourPair colour, ColourPair page) {
    std::string classes = "f" + std::to_string(colour.baseForeground());
    if (colour.background != page.background) classes += " b" + std::to_string(colour.background);
    if (colour.blinks()) classes += " k";
    return "<span class=\"" + classes + "\">";
}

// The rows of the bulletin as spans of one colour each, each line in a
// span of its own, "line-1" on, for links to a row.
std::string body(const ColouredText& bulletin, ColourPair page) {
    std::string out;
    int line = 0;
    bool lineOpen = false;
    auto openLine = [&] {
        if (!lineOpen) out += "<span id=\"line-" + std::to_string(++line) + "\">";
        lineOpen = true;
    };
    Run run;
    ColourPair colour = pageColours;
    auto endRun = [&] {
        if (run.empty()) return;
        openLine();
        out += openSpan(colour, page) + run.take() + "</span>";
    };
    for (const BulletinToken& token : bulletin.tokens) {
        switch (token.kind) {
            case BulletinToken::Kind::ClearScreen:
                break;
            case BulletinToken::Kind::Colour:
                if (token.colour != colour) endRun();
                colour = token.colour;
                break;
            case BulletinToken::Kind::LineEnd:
                endRun();
                openLine();
                out += "</span>\n";
                lineOpen = false;
                break;
            case BulletinToken::Kind::Character:
                run.add(token.character);
                break;
        }
    }
    endRun();
    return lineOpen ? out + "</span>" : out;
}

// "2026-12-24 09:39 +01:00" of "2026-12-24T09:39:15+01:00".
std::string shownTime(std::string_view rfc3339) {
    return std::string(rfc3339.substr(0, 10)) + " " + std::string(rfc3339.substr(11, 5)) + " " +
           std::string(rfc3339.substr(19));
}

std::string writtenLine(std::string_view writtenAt) {
    if (writtenAt.size() < 20) return "";
    std::string at = escaped(writtenAt);
    return "<p>Written <time datetime=\"" + at + "\">" + escaped(shownTime(writtenAt)) +
           "</time></p>\n";
}

}  // namespace

std::string htmlPage(const ColouredText& bulletin, std::string_view writtenAt) {
    std::string title = bulletinTitle(bulletin);
    if (title.empty()) title = "Bulletin";
    ColourPair page = pageColour(bulletin);
    return head(title, page) + body(bulletin, page) + "</pre>\n" + writtenLine(writtenAt) +
           "</body>\n</html>\n";
}

}  // namespace tally
