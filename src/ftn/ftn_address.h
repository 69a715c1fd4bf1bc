// A FidoNet-technology address, zone:net/node[.point], as a sysop writes
// it and as packets and kludges carry it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tally {

struct FtnAddress {
    int zone = 0;
    int net = 0;
    int node = 0;
    int point = 0;

    bool operator==(const FtnAddress&) const = default;
};

// "2:250/10" or "2:250/10.3": a zone and a net from 1 and a node and a
// point from 0, each at most 32767, in digits only; none for anything else.
std::optional<FtnAddress> readFtnAddress(std::string_view text);
// As readFtnAddress reads it; ".point" only for a point other than 0.
std::string ftnAddressText(const FtnAddress& address);

}  // namespace tally
