// Any bytes read as a bulletin in one BBS colour dialect (the first byte
// chooses which), then written in every dialect and read back. No input may
// crash or hang, and each dialect must give back the cells it carries.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "dialects/dialects.h"
#include "support/cell_grids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& from = tally::dialectRows[data[0] % tally::dialectRows.size()];
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::optional<tally::ColouredText> read = tally::readDialect(from.dialect, bytes);
    // The codes' mixtures are what is tried, and a long text tries them no
    // better than a short one at many times the cost; near the limit a text
    // may also pass it, written in another dialect (a long line in rows of
    // the raw screen).
    constexpr std::size_t longestTried = std::size_t{1} << 16;
    if (!read || read->tokens.size() > longestTried) return 0;
    const tally::ColouredText& text = *read;
    std::string cells = tally::testing::painted(text);
    for (const tally::DialectRow& to : tally::dialectRows) {
        tally::ColouredText back =
            tally::testing::readText(to.dialect, tally::writeDialect(to.dialect, text));
        if (tally::testing::painted(back) != tally::testing::carried(to.dialect, cells)) {
            std::fprintf(stderr, "read as %s, written as %s: other cells came back\n",
                         std::string(from.name).c_str(), std::string(to.name).c_str());
            std::abort();
        }
    }
    return 0;
}
