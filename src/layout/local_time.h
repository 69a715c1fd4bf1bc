// A moment written by a strftime pattern in the bulletins' zone: the
// conversions a bulletin needs, in English, without the C library's locale
// or zone, so that a template writes the same on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tally {

// A moment and the offset of its zone from UTC at that moment.
struct LocalMoment {
    std::int64_t unixSeconds = 0;
    int utcOffset = 0;  // seconds east of UTC
};

// The bulletins' zone: its offset from UTC at a moment.
class LocalZone {
  public:
    virtual ~LocalZone() = default;
    virtual int utcOffset(std::int64_t unixSeconds) = 0;
};

// `unixSeconds` in `zone`.
inline LocalMoment localMoment(LocalZone& zone, std::int64_t unixSeconds) {
    return {unixSeconds, zone.utcOffset(unixSeconds)};
}

// Where `pattern` has a conversion this does not know (or a "%" at its
// end): the offset of its "%"; none for a sound pattern.
std::optional<std::size_t> unknownConversion(std::string_view pattern);
// The most characters `pattern` writes.
int widestTime(std::string_view pattern);
// `moment` by a sound `pattern`: %Y %y %m %d %e %j %H %I %M %S %p %a %A %b
// %B %F %R %T %z and %%; every other character stands as it is.
std::string formatTime(const LocalMoment& moment, std::string_view pattern);

}  // namespace tally
