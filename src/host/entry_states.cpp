#include "host/entry_states.h"

#include <algorithm>

namespace tally {

namespace {

using Layout = CatalogueLayout;

// A header may claim more entries than the file holds: room for this many
// at most is taken ahead; more grow as they come.
constexpr std::int64_t mostExpected = 4'000'000;

}  // namespace

void EntryStates::expect(std::int64_t expected) {
    std::size_t entries =
        static_cast<std::size_t>(std::clamp<std::int64_t>(expected, 0, mostExpected));
    if (entries * PackedState::size > capacity_) grow(entries * PackedState::size);
}

void EntryStates::grow(std::size_t needed) {
    std::size_t capacity = std::max({needed, capacity_ * 2, std::size_t{4096}});
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void EntryStates::pack(const std::uint8_t* entry, std::uint8_t* state) {
    auto area = static_cast<std::uint16_t>(
        static_cast<std::uint16_t>(int16At(entry + Layout::area)) ^ 0x8000);
    state[0] = static_cast<std::uint8_t>(area >> 8);
    state[1] = static_cast<std::uint8_t>(area);
    const std::uint8_t* field = entry + Layout::fileName.offset;
    // The whole field, then zeros after the name's length.
    std::uint8_t length = std::min<std::uint8_t>(field[0], PackedState::nameBytes);
    std::memcpy(state + PackedState::nameAt, field + 1, PackedState::nameBytes);
    std::memset(state + PackedState::nameAt + length, 0, PackedState::nameBytes - length);
    state[PackedState::lengthAt] = length;
    std::memcpy(state + PackedState::sizeAt, entry + Layout::size, 4);
    std::memcpy(state + PackedState::downloadsAt, entry + Layout::downloads, 2);
}

}  // namespace tally
