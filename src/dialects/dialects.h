// The BBS colour dialects a bulletin can be read from and written in, one
// row each: the host's own codes, ANSI (in code page 437 and in UTF-8),
// PCBoard's, pipe codes, Ctrl-A codes, AVT/0 and the raw screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialects/coloured_text.h"

namespace tally {

enum class Dialect : std::uint8_t { Host, Ansi, Utf8Ansi, PcBoard, Pipe, CtrlA, Avatar, Bin };

struct DialectRow {
    Dialect dialect;
    std::string_view name;  // as --from= and --to= name it
    // The extensions a file is read by, upper case, each with its dot: the
    // host's are those of its bulletins.
    std::array<std::string_view, 2> extensions;
    // It holds bytes that a terminal acts on, as the raw screen's
    // attributes are: for a file, never for a terminal.
    bool rawBytes;
};

inline constexpr std::array<DialectRow, 8> dialectRows = {{
    {Dialect::Host, "scr", {".SCR", ".BBS"}, false},
    {Dialect::Ansi, "ansi", {".ANS", ""}, false},
    {Dialect::Utf8Ansi, "utf8-ansi", {"", ""}, false},
    {Dialect::PcBoard, "pcboard", {".PCB", ""}, false},
    {Dialect::Pipe, "pipe", {"", ""}, false},
    {Dialect::CtrlA, "ctrl-a", {"", ""}, false},
    {Dialect::Avatar, "avatar", {".AVT", ""}, true},
    {Dialect::Bin, "bin", {".BIN", ""}, true},
}};

const DialectRow& dialectRow(Dialect dialect);
std::optional<Dialect> dialectNamed(std::string_view name);
// The dialect a file's extension (in any case) names; the host's codes for
// any other file.
Dialect dialectOfFile(std::string_view path);

// Outside the host's own codes, a SAUCE record at the end, and the
// end-of-file byte before it, are not the text. None for a text of more
// parts than a bulletin has (textPartsLimit).
std::optional<ColouredText> readDialect(Dialect dialect, std::string_view bytes);
// Each code only where the colour changes, every line ended with CR LF, and
// the reader's normal colours at the end. What a dialect cannot say is
// written as near as it can be: the user's guide lists each.
std::string writeDialect(Dialect dialect, const ColouredText& text);

}  // namespace tally
