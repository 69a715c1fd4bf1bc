// The state of every counted entry of the catalogue, in catalogue order,
// packed: what the history compares with the runs before. An entry's key is
// its area, its name's first L bytes (at most 12, the rest zero) and its
// size, for a file of another size under the same name is another file;
// its state is its size and downloads figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/host_fields.h"
#include "host/host_layouts.h"

namespace tally {

// One entry: the area (int16, big-endian with its sign bit flipped), the
// name's 12 bytes (zeros after its length) and its length, so that keys
// compared as bytes are in the order SQLite gives (area, name); then its
// state, the size (int32) and downloads (int16), little-endian. The key
// ends with the size.
struct PackedState {
    static constexpr std::size_t size = 21;
    static constexpr std::size_t nameAt = 2;
    static constexpr std::size_t nameBytes = 12;
    static constexpr std::size_t lengthAt = 14;
    static constexpr std::size_t sizeAt = 15;
    static constexpr std::size_t downloadsAt = 19;

    static std::int16_t area(const std::uint8_t* state) {
        return static_cast<std::int16_t>((state[0] << 8 | state[1]) ^ 0x8000);
    }
    static std::span<const std::uint8_t> name(const std::uint8_t* state) {
        return {state + nameAt, state[lengthAt]};
    }
    static std::int32_t kbytes(const std::uint8_t* state) { return int32At(state + sizeAt); }
    static std::int16_t downloads(const std::uint8_t* state) {
        return int16At(state + downloadsAt);
    }
    // The area and name as two numbers that order as their bytes do:
    // bytes 0-7 and 7-14; the size follows them in the key.
    static std::uint64_t keyHigh(const std::uint8_t* state) { return bigEndian(state); }
    static std::uint64_t keyLow(const std::uint8_t* state) { return bigEndian(state + 7); }
    static std::uint32_t sizeBits(const std::uint8_t* state) {
        return static_cast<std::uint32_t>(kbytes(state));
    }
    static bool sameKey(const std::uint8_t* a, const std::uint8_t* b) {
        return keyHigh(a) == keyHigh(b) && keyLow(a) == keyLow(b) && sizeBits(a) == sizeBits(b);
    }
    // The same name and size, in any area: a file that may have moved.
    static bool sameFile(const std::uint8_t* a, const std::uint8_t* b) {
        return std::memcmp(a + nameAt, b + nameAt, sizeAt + 4 - nameAt) == 0;
    }
    // -1, 0 or 1 as the key of `a` comes before, with or after that of `b`.
    static int compareKeys(const std::uint8_t* a, const std::uint8_t* b) {
        std::uint64_t highA = keyHigh(a);
        std::uint64_t highB = keyHigh(b);
        if (highA != highB) return highA < highB ? -1 : 1;
        std::uint64_t lowA = keyLow(a);
        std::uint64_t lowB = keyLow(b);
        if (lowA != lowB) return lowA < lowB ? -1 : 1;
        std::uint32_t sizeA = sizeBits(a);
        std::uint32_t sizeB = sizeBits(b);
        return sizeA < sizeB ? -1 : sizeA > sizeB ? 1 : 0;
    }
    static bool sameState(const std::uint8_t* a, const std::uint8_t* b) {
        return std::memcmp(a + sizeAt, b + sizeAt, size - sizeAt) == 0;
    }

  private:
    static std::uint64_t bigEndian(const std::uint8_t* bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
        return value;
    }
};

// Where the scan hands the packed states of the counted entries on, a
// block at a time, in catalogue order.
class StateSink {
  public:
    virtual ~StateSink() = default;
    // Room for `expected` entries, as the catalogue's header gives them.
    virtual void expect(std::int64_t) {}
    // Entries packed, PackedState::size bytes each.
    virtual void takePacked(std::span<const std::uint8_t> packed) = 0;
};

class EntryStates final : public StateSink {
  public:
    void expect(std::int64_t expected) override;
    // Counted entries of the catalogue, packed, after those taken before.
    void takePacked(std::span<const std::uint8_t> packed) override {
        if (size_ + packed.size() > capacity_) grow(size_ + packed.size());
        std::copy(packed.begin(), packed.end(), data_.get() + size_);
        size_ += packed.size();
    }
    // The state's bytes of entry `index` from `state`, as PackedState holds them.
    void patchState(std::size_t index, const std::uint8_t* state) {
        std::memcpy(data_.get() + index * PackedState::size + PackedState::sizeAt, state,
                    PackedState::size - PackedState::sizeAt);
    }
    std::size_t count() const { return size_ / PackedState::size; }
    const std::uint8_t* at(std::size_t index) const {
        return data_.get() + index * PackedState::size;
    }
    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }
    std::uint8_t* packed() { return data_.get(); }

    static void pack(const std::uint8_t* entry, std::uint8_t* state);

  private:
    // Room for at least `needed` bytes. Not a vector: the scan packs a
    // million entries, and a vector would clear each one's room first.
    void grow(std::size_t needed);

    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace tally
