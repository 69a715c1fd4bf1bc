/*
 * Checks a host file's name, opening and closing in turn, the first two under one guard, without
 * reading its contents.
 */
#include "host/presence_test.h"

#include "files/access_note.h"
#include "files/read_only_file.h"

namespace tally {

void presenceTest(const ResolvedName& name, const FileGuard& open, const FileGuard& close) {
    open.check(name.failure, unresolvedNote(name));
    ReadOnlyFile file;
    checkAccess(open, name.path, file.open(name.path));
    checkAccess(close, name.path, file.close());
}

}  // namespace tally
