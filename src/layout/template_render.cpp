#include "layout/template_render.h"

#include "codes/display_codes.h"
#include "layout/field_format.h"

namespace tally {

namespace {

// The line being written: both bulletins' bytes, its cells, the colour in
// force, and where its springs stand in each.
class LineBuilder {
  public:
    LineBuilder() {
        scr_.reserve(160);
        bbs_.reserve(96);
    }

    void text(std::string_view bytes) {
        scr_ += bytes;
        bbs_ += bytes;
        cells_ += static_cast<int>(bytes.size());
    }
    void colour(const Piece& code) {
        if (inForce_ && *inForce_ == code.colour) return;
        scr_ += code.text;
        inForce_ = code.colour;
    }
    void clearScreen() {
        scr_ += clearScreenCode;
        bbs_ += clearScreenCode;
    }
    void spring() { springs_.push_back({scr_.size(), bbs_.size()}); }

    LaidLine finish() {
        int free = bulletinWidth - cells_;
        auto count = static_cast<int>(springs_.size());
        for (int i = count - 1; i >= 0 && free > 0; --i) {
            std::size_t blanks =
                static_cast<std::size_t>(free / count + (i < free % count ? 1 : 0));
            scr_.insert(springs_[static_cast<std::size_t>(i)].first, blanks, ' ');
            bbs_.insert(springs_[static_cast<std::size_t>(i)].second, blanks, ' ');
        }
        LaidLine line{std::move(scr_), std::move(bbs_)};
        *this = LineBuilder();
        return line;
    }

    std::size_t size() const { return scr_.size(); }

  private:
    std::string scr_;
    std::string bbs_;
    int cells_ = 0;
    std::optional<ColourPair> inForce_;  // none at the start of every line
    std::vector<std::pair<std::size_t, std::size_t>> springs_;
};

// Which row the pieces being written see.
struct RowAt {
    SectionRows rows = SectionRows::None;
    std::size_t index = 0;
};

class Renderer {
  public:
    Renderer(const LayoutTemplate& layout, const TemplateValues& values, LocalZone& zone,
             LaidBulletin& laid)
        : pieces_(layout.pieces), values_(values), zone_(zone), laid_(laid) {}

    std::optional<TemplateFault> render() { return range(0, pieces_.size(), {}); }

  private:
    std::optional<TemplateFault> range(std::size_t begin, std::size_t end, RowAt row) {
        for (std::size_t at = begin; at < end; ++at) {
            const Piece& piece = pieces_[at];
            if (piece.kind == PieceKind::Section) {
                if (auto fault = section(at, row)) return fault;
                at = piece.end - 1;
                continue;
            }
            put(piece, row);
            if (written_ + line_.size() > largestBulletin) {
                return TemplateFault{piece.line, piece.column,
                                     "the bulletin would be larger than 64 MiB"};
            }
        }
        return std::nullopt;
    }

    void put(const Piece& piece, RowAt row) {
        switch (piece.kind) {
            case PieceKind::Text:
                line_.text(piece.text);
                break;
            case PieceKind::Colour:
                line_.colour(piece);
                break;
            case PieceKind::ClearScreen:
                line_.clearScreen();
                break;
            case PieceKind::Spring:
                line_.spring();
                break;
            case PieceKind::Field:
                line_.text(fieldText(piece, row));
                break;
            case PieceKind::LineEnd:
                laid_.lines.push_back(line_.finish());
                written_ += laid_.lines.back().scr.size();
                break;
            case PieceKind::Section:
                break;
        }
    }

    std::optional<TemplateFault> section(std::size_t at, RowAt row) {
        const Piece& piece = pieces_[at];
        if (piece.rows == SectionRows::None) {
            if (holds(piece, valueOf(*piece.name, row)) == piece.inverted) return std::nullopt;
            return range(at + 1, piece.end, row);
        }
        std::size_t count =
            piece.rows == SectionRows::Areas ? values_.areas.size() : values_.files.size();
        if (piece.inverted) return count == 0 ? range(at + 1, piece.end, row) : std::nullopt;
        for (std::size_t index = 0; index < count; ++index) {
            if (piece.rows == SectionRows::Files) {
                laid_.fileLines.push_back(static_cast<int>(laid_.lines.size()) + 1);
            }
            if (auto fault = range(at + 1, piece.end, {piece.rows, index})) return fault;
        }
        return std::nullopt;
    }

    const TemplateValue& valueOf(const TemplateName& name, RowAt row) const {
        auto slot = static_cast<std::size_t>(name.slot);
        switch (name.scope) {
            case NameScope::Areas:
                return values_.areas[row.index][slot];
            case NameScope::Files:
                return values_.files[row.index][slot];
            case NameScope::Run:
                break;
        }
        return values_.run[slot];
    }

    static bool holds(const Piece& test, const TemplateValue& value) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            switch (test.condition) {
                case Condition::There:
                    return true;
                case Condition::Equals:
                    return *number == test.than;
                case Condition::Above:
                    return *number > test.than;
                case Condition::Below:
                    return *number < test.than;
            }
        }
        if (const auto* text = std::get_if<std::string_view>(&value)) return !text->empty();
        return std::get<std::optional<UnixTime>>(value).has_value();
    }

    std::string fieldText(const Piece& field, RowAt row) {
        const TemplateValue& value = valueOf(*field.name, row);
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            return formatNumberField(*number, field.format);
        }
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            return formatTextField(*text, field.format);
        }
        const std::optional<UnixTime>& time = std::get<std::optional<UnixTime>>(value);
        std::optional<LocalMoment> moment;
        if (time) moment = localMoment(zone_, time->seconds);
        return formatTimeField(moment, field.format);
    }

    const std::vector<Piece>& pieces_;
    const TemplateValues& values_;
    LocalZone& zone_;
    LaidBulletin& laid_;
    LineBuilder line_;
    std::size_t written_ = 0;
};

}  // namespace

std::optional<TemplateFault> layOut(const LayoutTemplate& layout, const TemplateValues& values,
                                    LocalZone& zone, LaidBulletin& laid) {
    return Renderer(layout, values, zone, laid).render();
}

}  // namespace tally
