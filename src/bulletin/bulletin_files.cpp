#include "bulletin/bulletin_files.h"

#include "core/conversions.h"
#include "core/file_guard.h"
#include "core/run_stop.h"
#include "files/directory_lock.h"
#include "files/file_errors.h"
#include "files/path_parts.h"

namespace tally {

namespace {

// Lines wait in memory until this much is waiting or the files are closed:
// a bulletin of a few kilobytes is one write a file, not two a line.
constexpr std::size_t pendingLimit = 64 * 1024;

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

void BulletinFiles::writeBulletinLine(const LaidLine& line) {
    scrPending_.append(line.scr).append(fileLineEnd);
    bbsPending_.append(line.bbs).append(fileLineEnd);
    if (scrPending_.size() >= pendingLimit || bbsPending_.size() >= pendingLimit) writePending();
}

void BulletinFiles::writePending() {
    checkAccess(guard(LineLabel::ScrWrite, scrName_), scrPath_, scr_->write(scrPending_));
    scrPending_.clear();
    checkAccess(guard(LineLabel::BbsWrite, bbsName_), bbsPath_, bbs_->write(bbsPending_));
    bbsPending_.clear();
}

void BulletinFiles::close() {
    writePending();
    auto [scrClosed, bbsClosed] = outputFiles_.closeBoth(*scr_, *bbs_);
    checkAccess(guard(LineLabel::ScrReplace, scrName_), scrPath_, scrClosed);
    checkAccess(replaceGuard(), bbsPath_, bbsClosed);
}

void BulletinFiles::replace() {
    checkAccess(guard(LineLabel::ScrReplace, scrName_), scrPath_, scr_->replace());
    if (Failure failure = bbs_->replace(); failure != Failure::None) {
        FileGuard bbsReplace = replaceGuard();
        std::string note = accessNote(bbsPath_, failure, bbsReplace.kind);
        bbsReplace.fail(failure,
                        noteWith(note, unrestoredNote(scrName_, scrPath_, scr_->restore())));
    }
}

// A file that was not replaced has nothing to give back, and says nothing.
std::string BulletinFiles::restore() {
    std::string unsaid = unrestoredNote(bbsName_, bbsPath_, bbs_->restore());
    return unsaid + unrestoredNote(scrName_, scrPath_, scr_->restore());
}

Failure BulletinFiles::flushDirectory() {
    return directory_->flush();
}

FileGuard BulletinFiles::replaceGuard() const {
    return guard(LineLabel::BbsReplace, bbsName_);
}

std::string BulletinFiles::directoryPath() const {
    return directoryOf(bbsPath_);
}

void BulletinFiles::release() {
    outputFiles_.releaseBoth(std::move(scr_), std::move(bbs_));
}

std::string unrestoredNote(const std::string& name, const std::string& path,
                           const Restored& restored) {
    if (restored.failure == Failure::None) return "";
    std::string text = "; and " + name + " could not be put back (" + absolutePathOf(path) + ": " +
                       systemReason(restored.failure) + "): the new file is in its place";
    if (!restored.oldFileAt.empty())
        text += ", the old one is " + absolutePathOf(restored.oldFileAt);
    return text;
}

std::string noteWith(const std::string& note, const std::string& unsaid) {
    return unsaid.empty() ? note : note.substr(0, note.size() - 1) + unsaid + ")";
}

}  // namespace tally
