#include "figures/run_figures.h"

namespace tally {

namespace {

bool announces(const RunFigures& figures) {
    return figures.announcement && !figures.announcement->files.empty();
}

}  // namespace

std::string announcementPacketOf(const RunFigures& figures) {
    return announces(figures) ? announcementPacket(*figures.announcement) : "";
}

std::string announcementTextOf(const RunFigures& figures) {
    return announces(figures) ? announcementText(*figures.announcement) : "";
}

}  // namespace tally
