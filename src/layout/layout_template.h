// A sysop's template, read once and checked whole before a run writes by
// it: its text and codes, its placeholders with their formats, its springs
// and its sections, each where it stands in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_pair.h"
#include "layout/field_format.h"
#include "layout/template_names.h"

namespace tally {

// Where a fault is: the line and column (of characters) from 1.
struct TemplateFault {
    int line = 0;
    int column = 0;
    std::string what;
};

// A template may be no larger: a layout is a few KiB.
inline constexpr std::size_t largestTemplate = 1024 * 1024;

enum class PieceKind { Text, Colour, ClearScreen, Field, Spring, LineEnd, Section };
enum class SectionRows { None, Areas, Files };
// What a section on a value asks of it: that it is there, or a number's test.
enum class Condition { There, Equals, Above, Below };

struct Piece {
    PieceKind kind = PieceKind::Text;
    std::string text;                      // a Text's bytes; a Colour's code as it stands
    ColourPair colour;                     // of a Colour
    const TemplateName* name = nullptr;    // of a Field, or of a Section on a value
    FieldFormat format;                    // of a Field
    SectionRows rows = SectionRows::None;  // of a Section
    bool inverted = false;                 // {^...}: written where the test fails
    Condition condition = Condition::There;
    std::int64_t than = 0;
    std::size_t end = 0;  // of a Section: the piece after its content
    int line = 0;
    int column = 0;
};

// A name that the run must have been asked to fill, where it is first used.
struct NeedUse {
    NameNeed need;
    std::string name;
    int line;
    int column;
};

// The most cells a line of the template can take, springs aside.
struct LineCells {
    int line;
    int cells;  // or unboundedCells
};

struct LayoutTemplate {
    std::vector<Piece> pieces;
    std::vector<NeedUse> needs;     // one for each need, the first use
    std::vector<LineCells> widths;  // of each line that writes one
    bool usesAreas = false;
};

// `text` (UTF-8, every character one of code page 437's glyphs but the
// control bytes') read as a template; the first fault otherwise.
std::optional<TemplateFault> readTemplate(std::string_view text, LayoutTemplate& layout);
// The same of a template already in code page 437, its lines ended by LF:
// a built-in one.
std::optional<TemplateFault> readCp437Template(std::string_view cp437, LayoutTemplate& layout);

}  // namespace tally
