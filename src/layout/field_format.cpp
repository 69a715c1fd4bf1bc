#include "layout/field_format.h"

#include <algorithm>

#include "layout/format_number.h"

namespace tally {

namespace {

constexpr std::string_view defaultTimePattern = "%Y-%m-%d %H:%M";
// "-9223372.036.854.775.807": the widest grouped 64-bit number.
constexpr int widestNumber = 23;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<Align> alignOf(char c) {
    switch (c) {
        case '<':
            return Align::Left;
        case '>':
            return Align::Right;
        case '^':
            return Align::Centre;
        default:
            return std::nullopt;
    }
}

// The reader of one format, left to right.
class FormatReader {
  public:
    FormatReader(std::string_view text, ValueKind kind, FieldFormat& format)
        : text_(text), kind_(kind), format_(format) {}

    std::optional<FormatFault> read() {
        readAlign();
        if (auto fault = readNumber(format_.width, "width")) return fault;
        if (auto fault = readGroup()) return fault;
        if (auto fault = readPrecision()) return fault;
        if (auto fault = readFits()) return fault;
        return readRest();
    }

  private:
    bool at(char c) const { return at_ < text_.size() && text_[at_] == c; }
    bool digitAt(std::size_t at) const { return at < text_.size() && isDigit(text_[at]); }
    FormatFault fault(std::string what) const { return {at_, std::move(what)}; }

    void readAlign() {
        if (text_.size() >= 2 && alignOf(text_[1])) {
            format_.fill = text_[0];
            format_.align = *alignOf(text_[1]);
            at_ = 2;
        } else if (!text_.empty() && alignOf(text_[0])) {
            format_.align = *alignOf(text_[0]);
            at_ = 1;
        }
    }

    std::optional<FormatFault> readNumber(int& number, std::string_view what) {
        std::size_t start = at_;
        long long value = 0;
        while (digitAt(at_)) {
            value = std::min<long long>(value * 10 + (text_[at_++] - '0'), 1'000'000'000);
        }
        if (value > widestField) {
            return FormatFault{start, "a " + std::string(what) + " of at most " +
                                          std::to_string(widestField) + " cells"};
        }
        if (at_ > start) number = static_cast<int>(value);
        return std::nullopt;
    }

    std::optional<FormatFault> readGroup() {
        if (!at(',') && !(at('.') && !digitAt(at_ + 1))) return std::nullopt;
        if (kind_ != ValueKind::Number) return fault("only a number is grouped");
        format_.group = text_[at_++];
        return std::nullopt;
    }

    std::optional<FormatFault> readPrecision() {
        if (!at('.')) return std::nullopt;
        if (kind_ == ValueKind::Number) return fault("a number has no precision");
        ++at_;
        return readNumber(format_.precision, "precision");
    }

    std::optional<FormatFault> readFits() {
        if (!at('#')) return std::nullopt;
        if (kind_ != ValueKind::Number) return fault("\"#\" is for a number");
        format_.fits = true;
        ++at_;
        return std::nullopt;
    }

    std::optional<FormatFault> readRest() {
        std::string_view rest = text_.substr(at_);
        if (rest.empty()) return std::nullopt;
        if (kind_ != ValueKind::Time || rest[0] != '%') {
            return fault("\"" + std::string(rest.substr(0, 1)) + "\" is not part of a format");
        }
        if (std::optional<std::size_t> unknown = unknownConversion(rest)) {
            return FormatFault{at_ + *unknown, "an unknown conversion in the time's pattern"};
        }
        format_.timePattern = std::string(rest);
        return std::nullopt;
    }

    std::string_view text_;
    ValueKind kind_;
    FieldFormat& format_;
    std::size_t at_ = 0;
};

std::string aligned(std::string text, const FieldFormat& format, Align natural) {
    if (format.precision >= 0 && text.size() > static_cast<std::size_t>(format.precision)) {
        text.resize(static_cast<std::size_t>(format.precision));
    }
    auto width = static_cast<std::size_t>(format.width);
    if (text.size() >= width) return text;
    std::size_t pad = width - text.size();
    Align align = format.align == Align::Natural ? natural : format.align;
    std::size_t before = align == Align::Right ? pad : align == Align::Centre ? pad / 2 : 0;
    return std::string(before, format.fill) + text + std::string(pad - before, format.fill);
}

}  // namespace

std::optional<FormatFault> readFieldFormat(std::string_view text, ValueKind kind,
                                           FieldFormat& format) {
    return FormatReader(text, kind, format).read();
}

std::string formatNumberField(std::int64_t value, const FieldFormat& format) {
    std::string digits = format.fits && format.width > 0
                             ? fittedDigits(value, format.width, format.group)
                             : groupedDigits(value, format.width, format.group);
    return aligned(std::move(digits), format, Align::Right);
}

std::string formatTextField(std::string_view text, const FieldFormat& format) {
    return aligned(std::string(text), format, Align::Left);
}

std::string formatTimeField(const std::optional<LocalMoment>& moment, const FieldFormat& format) {
    if (!moment) return aligned({}, format, Align::Left);
    std::string_view pattern =
        format.timePattern.empty() ? defaultTimePattern : std::string_view(format.timePattern);
    return aligned(formatTime(*moment, pattern), format, Align::Left);
}

int mostCellsOf(const FieldFormat& format, ValueKind kind, int mostText) {
    int width = format.width;
    switch (kind) {
        case ValueKind::Number:
            return format.fits && width > 0 ? width : std::max(width, widestNumber);
        case ValueKind::Text:
            if (format.precision >= 0) return std::max(width, format.precision);
            return mostText > 0 ? std::max(width, mostText) : unboundedCells;
        case ValueKind::Time: {
            std::string_view pattern = format.timePattern.empty()
                                           ? defaultTimePattern
                                           : std::string_view(format.timePattern);
            int most = widestTime(pattern);
            if (format.precision >= 0) most = std::min(most, format.precision);
            return std::max(width, most);
        }
    }
    return unboundedCells;
}

}  // namespace tally
