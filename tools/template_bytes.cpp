// Writes the shipped templates into the program as code page 437, as a
// run reads a template's UTF-8 into: the C++ source of builtin_templates.
// A character that is no glyph of code page 437, or a control byte's,
// fails the build.
//
//   template_bytes OUTPUT.cpp NAME=FILE.tmpl ...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "core/cp437.h"

namespace {

// One character of well-formed UTF-8 at `at`; the build's own files are.
char32_t nextCharacter(const std::string& utf8, std::size_t& at) {
    auto lead = static_cast<unsigned char>(utf8[at++]);
    int more = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    char32_t code = more == 0 ? lead : lead & (0x3f >> more);
    for (int i = 0; i < more && at < utf8.size(); ++i) {
        code = code << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3f);
    }
    return code;
}

bool cp437Of(const std::string& utf8, std::string& cp437) {
    std::size_t at = utf8.starts_with("\xef\xbb\xbf") ? 3 : 0;
    while (at < utf8.size()) {
        char32_t code = nextCharacter(utf8, at);
        if (code == '\n' || (code == '\r' && at < utf8.size() && utf8[at] == '\n')) {
            if (code == '\n') cp437 += '\n';
            continue;
        }
        std::optional<std::uint8_t> byte = tally::cp437Code(code);
        if (!byte || *byte < 0x20 || *byte == 0x7f) return false;
        cp437 += static_cast<char>(*byte);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::ostringstream arrays, rows;
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        std::string name = argument.substr(0, argument.find('='));
        std::string path = argument.substr(argument.find('=') + 1);
        std::ifstream file(path, std::ios::binary);
        std::string utf8((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string cp437;
        if (!file || !cp437Of(utf8, cp437)) {
            std::fprintf(stderr, "template_bytes: %s is not a template of code page 437\n",
                         path.c_str());
            return 1;
        }
        arrays << "constexpr char " << name << "Bytes[] = {";
        for (char c : cp437) arrays << "char(" << int{static_cast<unsigned char>(c)} << "),";
        arrays << "};\n";
        rows << "    {\"" << name << "\", {" << name << "Bytes, sizeof " << name << "Bytes}},\n";
    }
    std::ofstream out(argv[1]);
    out << "// Made by the build (tools/template_bytes.cpp) from templates/*.tmpl: the\n"
           "// layouts a run uses where --template gives none, in code page 437.\n"
           "#include \"layout/builtin_templates.h\"\n\n#include <array>\n\nnamespace tally {\n\n"
           "namespace {\n\n"
        << arrays.str()
        << "\nstruct Builtin {\n    std::string_view name;\n    std::string_view cp437;\n};\n\n"
           "constexpr std::array<Builtin, "
        << argc - 2 << "> builtins = {{\n"
        << rows.str()
        << "}};\n\n}  // namespace\n\nstd::string_view builtinTemplate(std::string_view name) {\n"
           "    for (const Builtin& builtin : builtins) {\n"
           "        if (builtin.name == name) return builtin.cp437;\n    }\n    return {};\n}\n\n"
           "}  // namespace tally\n";
    return out ? 0 : 1;
}
