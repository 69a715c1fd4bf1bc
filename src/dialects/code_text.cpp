#include "dialects/code_text.h"

#include <vector>

namespace tally {

namespace {

constexpr char endOfFile = '\x1a';
// The longest code a character written as text can begin ("@CLS@").
constexpr std::size_t longestCode = 5;

using Tokens = std::vector<BulletinToken>;

class CodeWriter {
  public:
    CodeWriter(const CodeSet& codes, std::string& out) : codes_(codes), out_(&out) {}

    void write(const Tokens& tokens, std::size_t at) {
        const BulletinToken& token = tokens[at];
        switch (token.kind) {
            case BulletinToken::Kind::Colour:
                colour(token.colour);
                break;
            case BulletinToken::Kind::Character:
                character(token.character);
                if (breaksCode(tokens, at)) codes_.writeBreak(shown(), *out_);
                break;
            case BulletinToken::Kind::ClearScreen:
                shown_ = codes_.writeClear(shown(), *out_);
                break;
            case BulletinToken::Kind::LineEnd:
                *out_ += "\r\n";
                lineOpen_ = false;
                lineStart_ = true;
                break;
        }
    }

    void finish() {
        if (lineOpen_) *out_ += "\r\n";
        codes_.writeEnd(shown(), *out_);
    }

  private:
    ColourPair shown() const { return shown_.value_or(codes_.normal()); }

    // A line's first code is said in full even where its colour is shown
    // already, as the host's bulletins say it: a reader may show a line apart
    // from the one before it, after a prompt of its own.
    void colour(ColourPair colour) {
        source_ = colour;
        if (lineStart_) {
            sayColour(std::nullopt, colour);
            lineStart_ = false;
        } else if (shown_ != colour) {
            sayColour(shown_, colour);
        }
    }
    void showSource() {
        if (shown() != source_) sayColour(shown_, source_);
    }
    void sayColour(std::optional<ColourPair> from, ColourPair colour) {
        codes_.writeColour(from, colour, *out_);
        shown_ = colour;
    }
    void character(char c) {
        showSource();
        codes_.writeCharacter(c, *out_);
        lineOpen_ = true;
        lineStart_ = false;
    }

    // Whether the character just written would begin a code with what is
    // written after it: the next few tokens, written by a copy of this writer.
    bool breaksCode(const Tokens& tokens, std::size_t at) const {
        char c = tokens[at].character;
        if (aheadOnly_ || !codes_.beginsCode(c) || out_->empty() || out_->back() != c) return false;
        std::string next(1, c);
        CodeWriter ahead(*this);
        ahead.out_ = &next;
        ahead.aheadOnly_ = true;
        for (std::size_t i = at + 1; i < tokens.size() && next.size() < longestCode; ++i) {
            if (tokens[i].kind == BulletinToken::Kind::LineEnd) break;
            ahead.write(tokens, i);
        }
        TextBuilder scratch(shown());
        return codes_.readCode(next, scratch) > 0;
    }

    const CodeSet& codes_;
    std::string* out_;
    std::optional<ColourPair> shown_;  // none until a code is written
    ColourPair source_ = pageColours;
    bool lineOpen_ = false;
    bool lineStart_ = true;
    bool aheadOnly_ = false;  // a copy that looks ahead writes no breaks
};

}  // namespace

bool isTerminalControl(char c) {
    return c == '\a' || c == '\b' || c == '\t' || c == '\n' || c == '\f' || c == '\r' ||
           c == '\x1a' || c == '\x1b';
}

void CodeSet::writeCharacter(char c, std::string& out) const {
    out += isTerminalControl(c) ? '?' : c;
}

std::string writeCodes(const CodeSet& codes, const ColouredText& text) {
    std::string out;
    CodeWriter writer(codes, out);
    for (std::size_t at = 0; at < text.tokens.size(); ++at) writer.write(text.tokens, at);
    writer.finish();
    return out;
}

std::optional<ColouredText> readCodes(const CodeSet& codes, std::string_view bytes) {
    TextBuilder text(codes.normal());
    while (!bytes.empty() && !text.full()) {
        std::size_t used = codes.readCode(bytes, text);
        if (used == 0 && (bytes.starts_with("\r\n") || bytes[0] == '\n')) {
            text.lineEnd();
            used = bytes[0] == '\r' ? 2 : 1;
        } else if (used == 0) {
            if (bytes[0] == endOfFile && codes.endsAtSub()) break;
            used = codes.readCharacter(bytes, text);
        }
        bytes.remove_prefix(used);
    }
    if (text.full()) return std::nullopt;
    return text.take(codes.keepsCodesAtEnd());
}

}  // namespace tally
