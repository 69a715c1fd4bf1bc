// Catalogues as the history sees them, for tests of the history layer.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/host_board.h"
#include "host/entry_states.h"
#include "support/entries.h"

namespace tally::testing {

// The packed states of the counted entries among `entries`, in their order.
inline EntryStates statesOf(const std::vector<board::Entry>& entries) {
    EntryStates states;
    for (const board::Entry& entry : entries) {
        board::Bytes bytes = board::catalogueEntryBytes(entry);
        if (entry.leadField == 0 && entry.marker[0] == '#' && entry.marker[1] == 1) {
            std::array<std::uint8_t, PackedState::size> packed;
            EntryStates::pack(bytes.data(), packed.data());
            states.takePacked(packed);
        }
    }
    return states;
}

}  // namespace tally::testing
