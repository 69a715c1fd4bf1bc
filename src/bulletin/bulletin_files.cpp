#include "bulletin/bulletin_files.h"

#include "core/conversions.h"
#include "core/file_guard.h"
#include "core/run_stop.h"
#include "files/directory_lock.h"
#include "files/file_errors.h"
#include "files/path_parts.h"

namespace tally {

namespace {

// How long a run waits for another one that is replacing bulletins in the
// same directory (at each node's logoff, say) before it gives up.
constexpr double directoryPatience = 5;

FileGuard guard(LineLabel label, const std::string& fileName) {
    return {label, fileName, GuardKind::AccessFailure};
}

// The lock file's name as the reports show it: beside the bulletin.
std::string lockDisplayName(const std::string& bulletinName) {
    std::size_t slash = bulletinName.rfind('\\');
    return (slash == std::string::npos ? "" : bulletinName.substr(0, slash + 1)) + lockFileName;
}

// The hold on the bulletin directory, waited for while another run has it;
// then reported naming the lock and its holder.
std::unique_ptr<OutputDirectory> holdDirectory(Waiting& waiting, OutputFiles& outputFiles,
                                               const std::string& path, const FileGuard& guard) {
    std::unique_ptr<OutputDirectory> held;
    std::string holder;
    auto taken = [&] {
        checkAccess(guard, directoryOf(path) + "/" + std::string(lockFileName),
                    outputFiles.holdDirectory(path, held, holder));
        return held != nullptr;
    };
    if (!waitFor(waiting, directoryPatience, taken)) {
        std::string lockName = lockDisplayName(std::string(guard.displayName));
        FileGuard{guard.lineLabel, lockName, GuardKind::AccessFailure}.fail(
            Failure::PermissionDenied, "(" + holder + ")");
    }
    return held;
}

std::string resolve(const DosNames& names, const FileGuard& guard) {
    ResolvedName path = names.resolve(guard.displayName);
    guard.check(path.failure, unresolvedNote(path));
    return path.path;
}

// What a file that could not be put back left, for the report's note.
std::string unrestored(const std::string& name, const std::string& path, const Restored& restored) {
    if (restored.failure == Failure::None) return "";
    std::string text = "; and " + name + " could not be put back (" + absolutePathOf(path) + ": " +
                       systemReason(restored.failure) + "): the new file is in its place";
    if (!restored.oldFileAt.empty())
        text += ", the old one is " + absolutePathOf(restored.oldFileAt);
    return text;
}

// A report's note, "(PATH: reason)", with what could not be undone inside it.
std::string noteWith(const std::string& note, const std::string& unsaid) {
    return unsaid.empty() ? note : note.substr(0, note.size() - 1) + unsaid + ")";
}

std::unique_ptr<OutputFile> create(OutputFiles& outputFiles, const FileGuard& guard,
                                   const std::string& path) {
    std::unique_ptr<OutputFile> file = outputFiles.make();
    checkAccess(guard, path, file->create(path));
    return file;
}

}  // namespace

BulletinFiles::BulletinFiles(Waiting& waiting, const DosNames& names, OutputFiles& outputFiles,
                             const std::string& baseName)
    : outputFiles_(outputFiles), scrName_(baseName + ".SCR"), bbsName_(baseName + ".BBS") {
    FileGuard scrCreate = guard(LineLabel::ScrCreate, scrName_);
    FileGuard bbsCreate = guard(LineLabel::BbsCreate, bbsName_);
    scrPath_ = resolve(names, scrCreate);
    directory_ = holdDirectory(waiting, outputFiles, scrPath_, scrCreate);
    scr_ = create(outputFiles, scrCreate, scrPath_);
    bbsPath_ = resolve(names, bbsCreate);
    bbs_ = create(outputFiles, bbsCreate, bbsPath_);
}

void BulletinFiles::writeBulletinLine(const BulletinLine& line) {
    checkAccess(guard(LineLabel::ScrWrite, scrName_), scrPath_,
                scr_->write(writeFileLine(line.scr())));
    checkAccess(guard(LineLabel::BbsWrite, bbsName_), bbsPath_,
                bbs_->write(writeFileLine(line.bbs())));
}

void BulletinFiles::addCompanion(const std::string& displayName, const std::string& path,
                                 std::string_view contents) {
    std::unique_ptr<OutputFile> file = outputFiles_.make();
    auto check = [&displayName, &path](LineLabel label, Failure failure) {
        checkAccess(guard(label, displayName), path, failure);
    };
    check(LineLabel::DataCreate, file->create(path));
    check(LineLabel::DataWrite, file->write(contents));
    check(LineLabel::DataWrite, file->close());
    companions_.push_back({displayName, path, std::move(file)});
}

void BulletinFiles::replaceCompanions() {
    for (Companion& companion : companions_) {
        Failure failure = companion.file->replace();
        if (failure != Failure::None)
            undo(guard(LineLabel::DataReplace, companion.displayName), companion.path, failure);
    }
}

// A file that was not replaced has nothing to give back, and says nothing.
std::string BulletinFiles::restoreFiles(bool companions) {
    std::string unsaid;
    if (companions) {
        for (Companion& companion : companions_) {
            unsaid += unrestored(companion.displayName, companion.path, companion.file->restore());
        }
    }
    unsaid += unrestored(bbsName_, bbsPath_, bbs_->restore());
    return unsaid + unrestored(scrName_, scrPath_, scr_->restore());
}

void BulletinFiles::undo(const FileGuard& failed, const std::string& path, Failure failure) {
    // The reason first: a failure while putting files back would replace it.
    std::string note = accessNote(path, failure, failed.kind);
    failed.fail(failure, noteWith(note, restoreFiles(true)));
}

// The new names on the disk before the old files go: until then, all can
// be undone.
void BulletinFiles::flushDirectories(bool bulletinDirectory) {
    FileGuard bbsReplace = guard(LineLabel::BbsReplace, bbsName_);
    if (Failure failure = bulletinDirectory ? directory_->flush() : Failure::None;
        failure != Failure::None) {
        undo(bbsReplace, directoryOf(bbsPath_), failure);
    }
    for (Companion& companion : companions_) {
        Failure failure = outputFiles_.flushDirectoryOf(companion.path);
        if (failure != Failure::None) {
            undo(guard(LineLabel::DataReplace, companion.displayName), directoryOf(companion.path),
                 failure);
        }
    }
}

// The pair's new names on the disk, then what becomes final with them.
void BulletinFiles::commitPair(PairCommitment& commitment) {
    FileGuard bbsReplace = guard(LineLabel::BbsReplace, bbsName_);
    if (Failure failure = directory_->flush(); failure != Failure::None) {
        undo(bbsReplace, directoryOf(bbsPath_), failure);
    }
    try {
        commitment.commit();
    } catch (const RunStop& stop) {
        std::string unsaid = restoreFiles(false);
        // The old names back on the disk too; where that fails, the old
        // pair is in place for every reader still.
        (void)directory_->flush();
        if (unsaid.empty() || stop.kind() != StopKind::AccessFailure) throw;
        throw RunStop::accessFailure(stop.lineLabel(), stop.failure(), stop.fileName(),
                                     noteWith(stop.note(), unsaid));
    }
}

void BulletinFiles::closeAndReplace(StepBoundary& steps, PairCommitment* commitment) {
    FileGuard scrReplace = guard(LineLabel::ScrReplace, scrName_);
    FileGuard bbsReplace = guard(LineLabel::BbsReplace, bbsName_);
    auto [scrClosed, bbsClosed] = outputFiles_.closeBoth(*scr_, *bbs_);
    checkAccess(scrReplace, scrPath_, scrClosed);
    checkAccess(bbsReplace, bbsPath_, bbsClosed);
    steps.lastStep();
    checkAccess(scrReplace, scrPath_, scr_->replace());
    if (Failure failure = bbs_->replace(); failure != Failure::None) {
        std::string note = accessNote(bbsPath_, failure, bbsReplace.kind);
        bbsReplace.fail(failure, noteWith(note, unrestored(scrName_, scrPath_, scr_->restore())));
    }
    if (commitment != nullptr) commitPair(*commitment);
    replaceCompanions();
    flushDirectories(commitment == nullptr);
    outputFiles_.releaseBoth(std::move(scr_), std::move(bbs_));
    companions_.clear();
    directory_.reset();
}

}  // namespace tally
