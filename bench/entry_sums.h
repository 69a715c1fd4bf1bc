// What the floors do with each catalogue entry: sum the counted entries'
// files, sizes and downloads, in all and by area, as the scan does, and
// nothing else.
#pragma once

#include <cstdint>
#include <cstring>

namespace floors {

constexpr std::size_t entrySize = 297;

template <typename Field>
Field fieldAt(const unsigned char* bytes) {
    Field value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

struct Sums {
    long long files = 0;
    long long bytes = 0;
    long long downloads = 0;
    double areaFiles[1001] = {};
    double areaBytes[1001] = {};
    double areaDownloads[1001] = {};
};

inline void add(const unsigned char* entry, Sums& sums) {
    if (fieldAt<std::int32_t>(entry) != 0 || entry[291] != '#' || entry[292] != 1) return;
    auto size = fieldAt<std::int32_t>(entry + 4);
    auto downloads = fieldAt<std::int16_t>(entry + 139);
    auto area = fieldAt<std::int16_t>(entry + 143);
    if (area >= 0 && area <= 1000) {
        sums.areaFiles[area] += 1;
        sums.areaBytes[area] += size;
        sums.areaDownloads[area] += downloads;
    }
    sums.files += 1;
    sums.bytes += size;
    sums.downloads += downloads;
}

}  // namespace floors
