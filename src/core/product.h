// The program's own name texts, shown in the version line, on the status
// screen and in the bulletin's title.
#pragma once

#include <string_view>

namespace tally {

inline constexpr std::string_view productName = "TallyMan";
inline constexpr std::string_view versionNumber = "3.20";
inline constexpr std::string_view versionText = "TallyMan version 3.20";
static_assert(versionText.ends_with(versionNumber) && versionText.starts_with(productName));
// At most 55 characters: the status screen's title box leaves no more room.
inline constexpr std::string_view makerNotice = "(c) 2026 the TallyMan developers";
// At most 58 characters, at the right end of the status line.
inline constexpr std::string_view makerLabel = "TallyMan for sysops";

}  // namespace tally
