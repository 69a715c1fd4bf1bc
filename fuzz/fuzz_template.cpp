// A sysop's template, any bytes: read, and where it is sound laid out with
// a run's values over a few rows. No input may crash, hang or write a
// control byte the template did not get from a value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "layout/layout_template.h"
#include "layout/template_render.h"

namespace {

struct EastZone : tally::LocalZone {
    int utcOffset(std::int64_t) override { return 13 * 3600; }
};

template <std::size_t Count>
void fill(std::array<tally::TemplateValue, Count>& row, std::int64_t number) {
    for (std::size_t slot = 0; slot < row.size(); ++slot) {
        switch (slot % 3) {
            case 0:
                row[slot] = number * static_cast<std::int64_t>(slot + 1);
                break;
            case 1:
                row[slot] = std::string_view("Name @0F@ {x}");
                break;
            default:
                row[slot] = std::optional(tally::UnixTime{number});
        }
    }
}

// Each slot by the kind its name says, where the template reads it.
tally::TemplateValues valuesFor(const tally::LayoutTemplate& layout, std::size_t rows) {
    tally::TemplateValues values;
    fill(values.run, -1234567);
    values.areas.resize(rows);
    values.files.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        fill(values.areas[i], static_cast<std::int64_t>(i) * 99'999'999);
        fill(values.files[i], static_cast<std::int64_t>(i));
    }
    auto kinded = [&values](const tally::TemplateName& name) -> tally::TemplateValue& {
        auto slot = static_cast<std::size_t>(name.slot);
        if (name.scope == tally::NameScope::Areas) return values.areas[0][slot];
        if (name.scope == tally::NameScope::Files) return values.files[0][slot];
        return values.run[slot];
    };
    for (const tally::Piece& piece : layout.pieces) {
        if (piece.name == nullptr || (piece.name->scope != tally::NameScope::Run && rows == 0)) {
            continue;
        }
        tally::TemplateValue& value = kinded(*piece.name);
        if (piece.name->kind == tally::ValueKind::Number) value = std::int64_t{42};
        if (piece.name->kind == tally::ValueKind::Text) value = std::string_view("Text");
        if (piece.name->kind == tally::ValueKind::Time) value = std::optional<tally::UnixTime>();
    }
    // Every row alike in kind: the first row's kinds for all.
    for (std::size_t i = 1; i < rows; ++i) {
        values.areas[i] = values.areas[0];
        values.files[i] = values.files[0];
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    tally::LayoutTemplate layout;
    if (tally::readTemplate(text, layout)) return 0;
    tally::LaidBulletin laid;
    EastZone zone;
    if (tally::layOut(layout, valuesFor(layout, data[0] % 8), zone, laid)) return 0;
    for (const tally::LaidLine& line : laid.lines) {
        for (char c : line.scr) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
        }
    }
    return 0;
}
