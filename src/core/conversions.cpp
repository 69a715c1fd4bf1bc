#include "core/conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/run_stop.h"

namespace tally {

namespace {

// The magnitude as significant digits d1..dn and the count k of digits in
// front of the decimal point (value = 0.d1..dn x 10^k), rounded to at most
// `precision` digits, half away from zero on the first dropped digit.
struct DecimalDigits {
    std::string digits;
    int pointPosition;
};

DecimalDigits decimalDigits(double magnitude, int precision) {
    // 770 fraction digits hold the exact decimal expansion of any double.
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, "%.770e", magnitude);
    std::string text(buffer);
    std::size_t exponentAt = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, exponentAt - 2);
    int pointPosition = std::atoi(text.c_str() + exponentAt + 1) + 1;

    bool roundUp = digits[static_cast<std::size_t>(precision)] >= '5';
    digits.resize(static_cast<std::size_t>(precision));
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++pointPosition;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, pointPosition};
}

std::string realText(double value, int precision, char exponentLetter) {
    // No number of the host's arithmetic is infinite or undefined.
    if (!std::isfinite(value)) throw RunStop::failure(Failure::Overflow);
    std::string sign = value < 0 ? "-" : " ";
    if (value == 0) return " 0";
    auto [digits, k] = decimalDigits(std::fabs(value), precision);
    int n = static_cast<int>(digits.size());
    if (k - n >= -precision && k - n <= precision && k <= precision) {
        if (k >= n) return sign + digits + std::string(static_cast<std::size_t>(k - n), '0');
        if (k > 0) return sign + digits.substr(0, k) + "." + digits.substr(k);
        return sign + "." + std::string(static_cast<std::size_t>(-k), '0') + digits;
    }
    std::string mantissa = digits.substr(0, 1);
    if (n > 1) mantissa += "." + digits.substr(1);
    int exponent = k - 1;
    char exponentDigits[16];
    std::snprintf(exponentDigits, sizeof exponentDigits, "%02d", std::abs(exponent));
    return sign + mantissa + exponentLetter + (exponent < 0 ? "-" : "+") + exponentDigits;
}

bool isInnerBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// The part after "&": hexadecimal after H, octal after O or directly.
double parseAmpersandNumber(std::string_view text) {
    int base = 8;
    std::size_t i = 0;
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
        base = 16;
        i = 1;
    } else if (!text.empty() && (text[0] == 'O' || text[0] == 'o')) {
        i = 1;
    }
    double value = 0;
    for (; i < text.size() && digitValue(text[i]) < base; ++i) {
        value = value * base + digitValue(text[i]);
    }
    // A value that fits in 16 bits is a two's-complement pattern.
    if (value >= 32768 && value <= 65535) value -= 65536;
    return value;
}

class DecimalScanner {
  public:
    explicit DecimalScanner(std::string_view text) : text_(text) {}

    double scan() {
        std::string number;
        if (takeAny("+-")) number += text_[i_ - 1];
        bool anyDigit = false;
        bool seenPoint = false;
        for (;;) {
            skipInnerBlanks();
            if (i_ < text_.size() && isDigit(text_[i_])) {
                anyDigit = true;
            } else if (i_ < text_.size() && text_[i_] == '.' && !seenPoint) {
                seenPoint = true;
            } else {
                break;
            }
            number += text_[i_++];
        }
        if (!anyDigit) return 0;
        skipInnerBlanks();
        if (takeAny("EeDd")) number += 'e' + exponentPart();
        return std::strtod(number.c_str(), nullptr);
    }

  private:
    std::string exponentPart() {
        std::string exponent;
        skipInnerBlanks();
        if (takeAny("+-")) exponent += text_[i_ - 1];
        std::string digits;
        for (;;) {
            skipInnerBlanks();
            if (i_ >= text_.size() || !isDigit(text_[i_])) break;
            // Leading zeros say nothing and would only lengthen the text.
            if (!(digits.empty() && text_[i_] == '0') && digits.size() < 12) digits += text_[i_];
            ++i_;
        }
        return exponent + (digits.empty() ? "0" : digits);
    }

    bool takeAny(std::string_view set) {
        if (i_ < text_.size() && set.find(text_[i_]) != std::string_view::npos) {
            ++i_;
            return true;
        }
        return false;
    }

    void skipInnerBlanks() {
        while (i_ < text_.size() && isInnerBlank(text_[i_])) ++i_;
    }

    std::string_view text_;
    std::size_t i_ = 0;
};

}  // namespace

std::string numberText(long long value) {
    if (value < 0) return "-" + std::to_string(value).substr(1);
    return " " + std::to_string(value);
}

std::string numberText(double value) {
    return realText(value, 16, 'D');
}

std::string numberText(float value) {
    return realText(static_cast<double>(value), 7, 'E');
}

double parseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    text.remove_prefix(i);
    if (!text.empty() && text[0] == '&') return parseAmpersandNumber(text.substr(1));
    return DecimalScanner(text).scan();
}

std::int16_t roundHalfEven(double value) {
    double rounded = std::nearbyint(value);
    if (!(rounded >= -32768 && rounded <= 32767)) throw RunStop::failure(Failure::Overflow);
    return static_cast<std::int16_t>(rounded);
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string_view trimBlanksLeft(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string repeatChar(int count, char c) {
    if (count < 0) throw RunStop::failure(Failure::IllegalFunctionCall);
    return std::string(static_cast<std::size_t>(count), c);
}

std::string blanks(int count) {
    return repeatChar(count, ' ');
}

std::string printable(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return shown;
}

}  // namespace tally
