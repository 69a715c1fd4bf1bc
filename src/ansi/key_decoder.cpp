#include "ansi/key_decoder.h"

#include <cstdlib>

namespace tally {

namespace {

constexpr char escape = '\x1b';

std::string scanKey(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

// Scan codes of the keys that xterm-like terminals send as ESC [ n ~.
int tildeKeyScanCode(int number) {
    switch (number) {
        case 1:
        case 7:
            return 71;  // Home
        case 2:
            return 82;  // Insert
        case 3:
            return 83;  // Delete
        case 4:
        case 8:
            return 79;  // End
        case 5:
            return 73;  // Page up
        case 6:
            return 81;  // Page down
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return 59 + number - 11;  // F1-F5
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return 64 + number - 17;  // F6-F10
        case 23:
            return 133;  // F11
        case 24:
            return 134;  // F12
        default:
            return 0;
    }
}

// Scan codes of ESC [ x and ESC O x with a final letter.
int letterKeyScanCode(char final) {
    switch (final) {
        case 'A':
            return 72;
        case 'B':
            return 80;
        case 'C':
            return 77;
        case 'D':
            return 75;
        case 'H':
            return 71;
        case 'F':
            return 79;
        case 'P':
            return 59;
        case 'Q':
            return 60;
        case 'R':
            return 61;
        case 'S':
            return 62;
        default:
            return 0;
    }
}

// How a control sequence ESC [ params final ends: its length with the final
// byte, or where it breaks off (a byte that cannot be part of it, such as the
// ESC of the next key), or 0 while it may still go on.
struct SequenceEnd {
    std::size_t length = 0;
    bool complete = false;
};

SequenceEnd csiEnd(std::string_view bytes) {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x40 && c <= 0x7e) return {i + 1, true};
        if (c < 0x20 || c > 0x3f) return {i, false};  // not a parameter or intermediate byte
    }
    return {};
}

}  // namespace

std::optional<std::string> KeyDecoder::next(bool quietSinceEscape) {
    if (pending_.empty()) return std::nullopt;
    std::string_view bytes = pending_;
    std::string key;
    std::size_t used = 1;
    bool startsSequence = bytes.size() >= 2 && (bytes[1] == '[' || bytes[1] == 'O');
    if (bytes[0] != escape) {
        key = std::string(1, bytes[0]);
    } else if (!startsSequence) {
        // ESC alone, or followed by a key of its own (Escape, then Enter).
        if (bytes.size() == 1 && !quietSinceEscape) return std::nullopt;
        key = std::string(1, escape);
    } else if (bytes[1] == '[') {
        SequenceEnd end = csiEnd(bytes);
        if (end.length == 0) {
            if (!quietSinceEscape) return std::nullopt;
            end.length = bytes.size();
        }
        used = end.length;
        if (!end.complete) {
            key = scanKey(0);  // a broken sequence is one unknown key
        } else if (bytes[used - 1] == '~') {
            key = scanKey(tildeKeyScanCode(std::atoi(std::string(bytes.substr(2)).c_str())));
        } else {
            key = scanKey(letterKeyScanCode(bytes[used - 1]));
        }
    } else {
        if (bytes.size() < 3 && !quietSinceEscape) return std::nullopt;
        bool complete = bytes.size() >= 3 && bytes[2] != escape;
        used = complete ? 3 : 2;
        key = scanKey(complete ? letterKeyScanCode(bytes[2]) : 0);
    }
    pending_.erase(0, used);
    return key;
}

}  // namespace tally
