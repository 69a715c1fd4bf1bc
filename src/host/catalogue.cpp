#include "host/catalogue.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/file_guard.h"
#include "files/file_errors.h"
#include "host/host_fields.h"
#include "host/host_files.h"

namespace tally {

namespace {

using Layout = CatalogueLayout;

// Bytes a read asks for, set by the build. 128 KiB measured best on the
// development machine: 256 KiB to 1 MiB took 1 to 8 % longer
// (bench/read_sizes.sh).
constexpr std::size_t readSize = std::size_t{TALLYMAN_READ_KIB} * 1024;

FileGuard guard(LineLabel label) {
    return {label, catalogueName, GuardKind::AccessFailure};
}

}  // namespace

void checkCataloguePresent(const DosNames& names, const std::string& path) {
    presenceTest(names.resolve(path), guard(LineLabel::CataloguePresenceOpen),
                 guard(LineLabel::CataloguePresenceClose));
}

Catalogue::Catalogue(StepBoundary& steps, ScanProgress* progress)
    : steps_(steps), progress_(progress) {}

std::int32_t Catalogue::open(const DosNames& names, const std::string& catalogueDir) {
    ResolvedName path = names.resolve(catalogueDir + std::string(catalogueName));
    openPresent(file_, path, guard(LineLabel::CataloguePresenceOpen));
    path_ = path.path;
    std::uint8_t header[Layout::header.size];
    checkAccess(guard(LineLabel::CatalogueHeader), path_,
                file_.readAt(Layout::header.offset, header));
    checkAccess(guard(LineLabel::CatalogueSeek), path_, file_.seek(entrySize));
    filePosition_ = entrySize;
    buffer_.reset(static_cast<std::uint8_t*>(
        ::operator new[](2 * pageSize + readSize, std::align_val_t{pageSize})));
    data_ = end_ = buffer_.get() + pageSize;
    return int32At(header + Layout::entryCountInHeader);
}

std::span<const std::uint8_t> Catalogue::nextEntries(std::size_t wanted) {
    if (static_cast<std::size_t>(end_ - data_) < entrySize && !ended_) refill();
    std::size_t whole = std::min(static_cast<std::size_t>(end_ - data_) / entrySize, wanted);
    if (whole > 0) {
        std::span<const std::uint8_t> run(data_, whole * entrySize);
        data_ += run.size();
        return run;
    }
    if (data_ == end_) return {};
    partial_.fill(0);
    std::copy(data_, static_cast<const std::uint8_t*>(end_), partial_.begin());
    data_ = end_;
    return partial_;
}

void Catalogue::refill() {
    // The cut entry moves to just before the place where the next read
    // lands, so that it is whole again once the read is in.
    std::size_t left = static_cast<std::size_t>(end_ - data_);
    std::uint8_t* into = buffer_.get() + pageSize + filePosition_ % pageSize;
    std::memmove(into - left, data_, left);
    data_ = into - left;
    end_ = into;
    // Reads end on a page of the file: no read takes a part of a page.
    const std::uint8_t* limit = buffer_.get() + pageSize + readSize;
    FileGuard readGuard = guard(LineLabel::CatalogueRead);
    while (end_ < limit && !ended_) {
        std::span<std::uint8_t> free(end_, static_cast<std::size_t>(limit - end_));
        std::size_t got = 0;
        bool wouldWait = false;
        checkAccess(readGuard, path_, file_.readNextIfReady(free, got, ended_, wouldWait));
        if (wouldWait) {
            waiting();
            checkAccess(readGuard, path_, file_.readNext(free, got, ended_));
        }
        end_ += got;
        filePosition_ += got;
        if (end_ < limit && !ended_) {
            waiting();
            steps_.step();
        }
    }
}

void Catalogue::close() {
    checkAccess(guard(LineLabel::CatalogueClose), path_, file_.close());
}

}  // namespace tally
