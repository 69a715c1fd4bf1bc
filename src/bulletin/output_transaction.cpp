#include "bulletin/output_transaction.h"

#include "core/run_stop.h"
#include "files/file_errors.h"
#include "files/path_parts.h"

namespace tally {

namespace {

FileGuard companionGuard(LineLabel label, const std::string& displayName) {
    return {label, displayName, GuardKind::AccessFailure};
}

}  // namespace

OutputTransaction::OutputTransaction(BulletinFiles& pair, OutputFiles& outputFiles,
                                     PairCommitment* commitment)
    : pair_(pair), outputFiles_(outputFiles), commitment_(commitment) {}

void OutputTransaction::addCompanion(const std::string& displayName, const std::string& path,
                                     std::string_view contents, Placement placement) {
    std::unique_ptr<OutputFile> file = outputFiles_.make();
    auto check = [&displayName, &path](LineLabel label, Failure failure) {
        checkAccess(companionGuard(label, displayName), path, failure);
    };
    check(LineLabel::DataCreate, file->create(path));
    check(LineLabel::DataWrite, file->write(contents));
    check(LineLabel::DataWrite, file->close());
    companions_.push_back({displayName, path, std::move(file), placement});
}

void OutputTransaction::undo(const FileGuard& failed, const std::string& path, Failure failure) {
    // The reason first: a failure while putting files back would replace it.
    std::string note = accessNote(path, failure, failed.kind);
    std::string unsaid;
    for (Companion& companion : companions_) {
        unsaid += unrestoredNote(companion.displayName, companion.path, companion.file->restore());
    }
    failed.fail(failure, noteWith(note, unsaid + pair_.restore()));
}

// The pair's new names on the disk, then what becomes final with them.
void OutputTransaction::commitPair() {
    if (Failure failure = pair_.flushDirectory(); failure != Failure::None) {
        undo(pair_.replaceGuard(), pair_.directoryPath(), failure);
    }
    try {
        commitment_->commit();
    } catch (const RunStop& stop) {
        std::string unsaid;
        for (Companion& companion : companions_) {
            if (companion.placement != Placement::BeforeCommit) continue;
            unsaid +=
                unrestoredNote(companion.displayName, companion.path, companion.file->restore());
        }
        unsaid += pair_.restore();
        // The old names back on the disk too; where that fails, the old
        // pair is in place for every reader still.
        (void)pair_.flushDirectory();
        if (unsaid.empty() || stop.kind() != StopKind::AccessFailure) throw;
        throw RunStop::accessFailure(stop.lineLabel(), stop.failure(), stop.fileName(),
                                     noteWith(stop.note(), unsaid));
    }
}

void OutputTransaction::replaceCompanions(Placement placement) {
    for (Companion& companion : companions_) {
        if (companion.placement != placement) continue;
        Failure failure = companion.file->replace();
        if (failure != Failure::None) {
            undo(companionGuard(LineLabel::DataReplace, companion.displayName), companion.path,
                 failure);
        }
    }
}

// The new names on the disk before the old files go: until then, all can
// be undone.
void OutputTransaction::flushDirectories() {
    if (Failure failure = commitment_ == nullptr ? pair_.flushDirectory() : Failure::None;
        failure != Failure::None) {
        undo(pair_.replaceGuard(), pair_.directoryPath(), failure);
    }
    for (Companion& companion : companions_) {
        Failure failure = outputFiles_.flushDirectoryOf(companion.path);
        if (failure != Failure::None) {
            undo(companionGuard(LineLabel::DataReplace, companion.displayName),
                 directoryOf(companion.path), failure);
        }
    }
}

void OutputTransaction::complete(StepBoundary& steps) {
    pair_.close();
    steps.lastStep();
    pair_.replace();
    replaceCompanions(Placement::BeforeCommit);
    if (commitment_ != nullptr) commitPair();
    replaceCompanions(Placement::AfterCommit);
    flushDirectories();
    pair_.release();
    companions_.clear();
}

}  // namespace tally
