// What makes a catalogue entry count: a lead field of 0 and the record marker.
#pragma once

#include <cstdint>

#include "host/host_fields.h"
#include "host/host_layouts.h"

namespace tally {

inline bool isCounted(const std::uint8_t* entry) {
    using Layout = CatalogueLayout;
    return int32At(entry + Layout::leadField) == 0 && entry[Layout::marker] == '#' &&
           entry[Layout::marker + 1] == 1;
}

}  // namespace tally
