#include "ftn/ftn_address.h"

namespace tally {

namespace {

constexpr int largest = 32767;

// The number at the start of `text` up to `end` (or its end), taken off it.
std::optional<int> number(std::string_view& text, char end) {
    std::size_t stop = end == 0 ? text.size() : text.find(end);
    if (stop == std::string_view::npos || stop == 0 || stop > 5) return std::nullopt;
    int value = 0;
    for (char c : text.substr(0, stop)) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(std::min(stop + 1, text.size()));
    if (value > largest) return std::nullopt;
    return value;
}

}  // namespace

std::optional<FtnAddress> readFtnAddress(std::string_view text) {
    std::optional<int> zone = number(text, ':');
    std::optional<int> net = zone ? number(text, '/') : std::nullopt;
    bool pointed = text.find('.') != std::string_view::npos;
    std::optional<int> node = net ? number(text, pointed ? '.' : 0) : std::nullopt;
    std::optional<int> point = node && pointed ? number(text, 0) : std::optional<int>(0);
    if (!node || !point || *zone == 0 || *net == 0) return std::nullopt;
    return FtnAddress{*zone, *net, *node, *point};
}

std::string ftnAddressText(const FtnAddress& address) {
    std::string text = std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" +
                       std::to_string(address.node);
    if (address.point != 0) text += "." + std::to_string(address.point);
    return text;
}

}  // namespace tally
