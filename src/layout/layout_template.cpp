#include "layout/layout_template.h"

#include <algorithm>

#include "codes/display_codes.h"
#include "layout/template_text.h"

namespace tally {

namespace {

constexpr std::size_t colourCodeSize = 4;

// A part of one line, before the line is known to write anything.
struct Token {
    enum class Kind { Text, Colour, ClearScreen, Field, Spring, Open, Close, Comment };
    Kind kind;
    Piece piece;
};

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

std::string_view scopeWords(NameScope scope) {
    return scope == NameScope::Areas ? "{#areas}...{/areas}" : "{#files}...{/files}";
}

class TemplateReader {
  public:
    explicit TemplateReader(LayoutTemplate& layout) : layout_(layout) {}

    std::optional<TemplateFault> read(const std::vector<std::string_view>& lines) {
        std::vector<Token> tokens;  // one line's, kept for the next's
        layout_.pieces.reserve(lines.size() * 8);
        for (std::string_view line : lines) {
            ++lineNumber_;
            tokens.clear();
            if (auto fault = tokensOf(line, tokens)) return fault;
            commit(tokens);
        }
        if (open_) return fault(openAt_, "{" + openTag_ + "} is not closed");
        return std::nullopt;
    }

  private:
    TemplateFault fault(int column, std::string what) const {
        return {lineNumber_, column, std::move(what)};
    }
    TemplateFault fault(std::pair<int, int> at, std::string what) const {
        return {at.first, at.second, std::move(what)};
    }

    void addText(std::vector<Token>& tokens, std::string_view text, int column) const {
        if (tokens.empty() || tokens.back().kind != Token::Kind::Text) {
            tokens.push_back(pieceToken(Token::Kind::Text, column));
        }
        tokens.back().piece.text += text;
    }

    std::optional<TemplateFault> tokensOf(std::string_view line, std::vector<Token>& tokens) {
        for (std::size_t at = 0; at < line.size();) {
            int column = static_cast<int>(at) + 1;
            std::string_view rest = line.substr(at);
            ColourPair colour;
            if (rest.starts_with("{{") || rest.starts_with("}}")) {
                addText(tokens, rest.substr(0, 1), column);
                at += 2;
            } else if (rest[0] == '}') {
                return fault(column, "a \"}\" alone; write \"}}\" for a brace");
            } else if (rest[0] == '{') {
                std::size_t close = rest.find('}');
                if (close == std::string_view::npos) {
                    return fault(column,
                                 "\"{\" is not closed on its line; write \"{{\" for a brace");
                }
                Token token{};
                if (auto bad = tagOf(rest.substr(1, close - 1), column, token)) return bad;
                tokens.push_back(std::move(token));
                at += close + 1;
            } else if (rest.starts_with(clearScreenCode)) {
                tokens.push_back(pieceToken(Token::Kind::ClearScreen, column));
                at += clearScreenCode.size();
            } else if (readColourCode(rest, colour)) {
                Token token = pieceToken(Token::Kind::Colour, column);
                token.piece.text = std::string(rest.substr(0, colourCodeSize));
                token.piece.colour = colour;
                tokens.push_back(std::move(token));
                at += colourCodeSize;
            } else {
                // Up to the next character that may begin a tag or a code.
                std::size_t run = 1;
                while (run < rest.size() && rest[run] != '{' && rest[run] != '}' &&
                       rest[run] != '@') {
                    ++run;
                }
                addText(tokens, rest.substr(0, run), column);
                at += run;
            }
        }
        return std::nullopt;
    }

    Token pieceToken(Token::Kind kind, int column) const {
        Token token{kind, {}};
        token.piece.line = lineNumber_;
        token.piece.column = column;
        return token;
    }

    std::optional<TemplateFault> tagOf(std::string_view tag, int column, Token& token) {
        if (tag.empty()) return fault(column, "an empty \"{}\"");
        if (tag[0] == '!') {
            token = pieceToken(Token::Kind::Comment, column);
            return std::nullopt;
        }
        if (tag == "~") {
            token = pieceToken(Token::Kind::Spring, column);
            return std::nullopt;
        }
        if (tag[0] == '#' || tag[0] == '^') return openOf(tag, column, token);
        if (tag[0] == '/') return closeOf(tag.substr(1), column, token);
        return fieldOf(tag, column, token);
    }

    // A name at `column`, checked: known where it stands, and noted if the
    // run must be asked to fill it.
    std::optional<TemplateFault> nameOf(std::string_view name, int column,
                                        const TemplateName*& found) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), isNameCharacter)) {
            return fault(column, "\"" + std::string(name) +
                                     "\" is not a name: a name is of a-z, 0-9, \"_\" and \".\"");
        }
        found = templateName(name, scope_);
        if (found != nullptr) {
            noteNeed(found->need, name, column);
            return std::nullopt;
        }
        NameScope knowing = scopeKnowing(name);
        if (knowing != NameScope::Run) {
            return fault(column, "\"" + std::string(name) + "\" is known only inside " +
                                     std::string(scopeWords(knowing)));
        }
        return fault(column, "unknown name \"" + std::string(name) + "\"");
    }

    void noteNeed(NameNeed need, std::string_view name, int column) {
        if (need == NameNeed::None) return;
        for (const NeedUse& use : layout_.needs) {
            if (use.need == need) return;
        }
        layout_.needs.push_back({need, std::string(name), lineNumber_, column});
    }

    std::optional<TemplateFault> fieldOf(std::string_view tag, int column, Token& token) {
        std::size_t colon = tag.find(':');
        token = pieceToken(Token::Kind::Field, column);
        Piece& piece = token.piece;
        if (auto bad = nameOf(tag.substr(0, colon), column + 1, piece.name)) return bad;
        if (colon == std::string_view::npos) return std::nullopt;
        std::optional<FormatFault> bad =
            readFieldFormat(tag.substr(colon + 1), piece.name->kind, piece.format);
        if (!bad) return std::nullopt;
        return fault(column + 2 + static_cast<int>(colon + bad->at), bad->what);
    }

    std::optional<TemplateFault> openOf(std::string_view tag, int column, Token& token) {
        if (open_) {
            return fault(column, "sections do not nest: {" + openTag_ + "} is open since line " +
                                     std::to_string(openAt_.first));
        }
        token = pieceToken(Token::Kind::Open, column);
        Piece& piece = token.piece;
        piece.kind = PieceKind::Section;
        piece.inverted = tag[0] == '^';
        std::string_view written = tag.substr(1);
        std::size_t test = written.find_first_of("=<>");
        std::string_view name = written.substr(0, test);
        if (name == areasSection || name == filesSection) {
            if (auto bad = rowsOf(name, test, column, piece)) return bad;
        } else if (auto bad = valueTestOf(written, test, column, piece)) {
            return bad;
        }
        open_ = true;
        openName_ = std::string(name);
        openTag_ = std::string(tag);
        openAt_ = {lineNumber_, column};
        return std::nullopt;
    }

    std::optional<TemplateFault> rowsOf(std::string_view name, std::size_t test, int column,
                                        Piece& piece) {
        if (test != std::string_view::npos) {
            return fault(column + 2 + static_cast<int>(test), "a section of rows has no test");
        }
        bool areas = name == areasSection;
        piece.rows = areas ? SectionRows::Areas : SectionRows::Files;
        if (areas) layout_.usesAreas = true;
        if (!areas) noteNeed(NameNeed::List, filesSection, column + 2);
        if (!piece.inverted) scope_ = areas ? NameScope::Areas : NameScope::Files;
        return std::nullopt;
    }

    std::optional<TemplateFault> valueTestOf(std::string_view written, std::size_t test, int column,
                                             Piece& piece) {
        if (auto bad = nameOf(written.substr(0, test), column + 2, piece.name)) return bad;
        if (test == std::string_view::npos) return std::nullopt;
        int at = column + 2 + static_cast<int>(test);
        if (piece.name->kind != ValueKind::Number) return fault(at, "only a number is compared");
        piece.condition = written[test] == '='   ? Condition::Equals
                          : written[test] == '>' ? Condition::Above
                                                 : Condition::Below;
        std::string_view number = written.substr(test + 1);
        bool negative = number.starts_with('-');
        std::string_view digits = number.substr(negative ? 1 : 0);
        if (digits.empty() || digits.size() > 18 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            return fault(at + 1, "a whole number of at most 18 digits to compare with");
        }
        piece.than = std::stoll(std::string(digits)) * (negative ? -1 : 1);
        return std::nullopt;
    }

    std::optional<TemplateFault> closeOf(std::string_view name, int column, Token& token) {
        if (!open_) return fault(column, "{/" + std::string(name) + "} closes no section");
        if (name != openName_) {
            return fault(column, "{/" + std::string(name) + "} does not close {" + openTag_ +
                                     "}, open since line " + std::to_string(openAt_.first));
        }
        open_ = false;
        scope_ = NameScope::Run;
        token = pieceToken(Token::Kind::Close, column);
        return std::nullopt;
    }

    static bool writesNothing(const std::vector<Token>& tokens) {
        bool tag = false;
        for (const Token& token : tokens) {
            switch (token.kind) {
                case Token::Kind::Open:
                case Token::Kind::Close:
                case Token::Kind::Comment:
                    tag = true;
                    break;
                case Token::Kind::Text:
                    if (token.piece.text.find_first_not_of(' ') != std::string::npos) return false;
                    break;
                default:
                    return false;
            }
        }
        return tag;
    }

    void commit(std::vector<Token>& tokens) {
        bool nothing = writesNothing(tokens);
        int cells = 0;
        for (Token& token : tokens) {
            if (token.kind == Token::Kind::Open) {
                openIndex_ = layout_.pieces.size();
            } else if (token.kind == Token::Kind::Close) {
                layout_.pieces[openIndex_].end = layout_.pieces.size();
                continue;
            }
            if (token.kind == Token::Kind::Comment ||
                (nothing && token.kind == Token::Kind::Text)) {
                continue;
            }
            cells = std::min(unboundedCells, cells + cellsOf(token));
            layout_.pieces.push_back(std::move(token.piece));
            layout_.pieces.back().kind = pieceKind(token.kind);
        }
        if (nothing) return;
        Piece end;
        end.kind = PieceKind::LineEnd;
        end.line = lineNumber_;
        layout_.pieces.push_back(std::move(end));
        layout_.widths.push_back({lineNumber_, cells});
    }

    static int cellsOf(const Token& token) {
        if (token.kind == Token::Kind::Text) return static_cast<int>(token.piece.text.size());
        if (token.kind != Token::Kind::Field) return 0;
        const TemplateName& name = *token.piece.name;
        return mostCellsOf(token.piece.format, name.kind, name.mostCells);
    }

    static PieceKind pieceKind(Token::Kind kind) {
        switch (kind) {
            case Token::Kind::Colour:
                return PieceKind::Colour;
            case Token::Kind::ClearScreen:
                return PieceKind::ClearScreen;
            case Token::Kind::Field:
                return PieceKind::Field;
            case Token::Kind::Spring:
                return PieceKind::Spring;
            case Token::Kind::Open:
                return PieceKind::Section;
            default:
                return PieceKind::Text;
        }
    }

    LayoutTemplate& layout_;
    int lineNumber_ = 0;
    NameScope scope_ = NameScope::Run;
    bool open_ = false;
    std::string openName_;
    std::string openTag_;
    std::pair<int, int> openAt_;
    std::size_t openIndex_ = 0;
};

}  // namespace

std::optional<TemplateFault> readTemplate(std::string_view text, LayoutTemplate& layout) {
    if (text.size() > largestTemplate) {
        return TemplateFault{1, 1, "larger than 1 MiB; a template is at most 1 MiB"};
    }
    std::vector<std::string> lines;
    if (auto fault = templateLines(text, lines)) return fault;
    return TemplateReader(layout).read({lines.begin(), lines.end()});
}

std::optional<TemplateFault> readCp437Template(std::string_view cp437, LayoutTemplate& layout) {
    std::vector<std::string_view> lines;
    while (!cp437.empty()) {
        std::size_t end = std::min(cp437.find('\n'), cp437.size());
        lines.push_back(cp437.substr(0, end));
        cp437.remove_prefix(std::min(end + 1, cp437.size()));
    }
    return TemplateReader(layout).read(lines);
}

}  // namespace tally
