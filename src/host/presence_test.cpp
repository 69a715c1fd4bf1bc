#include "host/presence_test.h"

#include "files/read_only_file.h"

namespace tally {

void presenceTest(const ResolvedName& name, const FileGuard& open, const FileGuard& close) {
    open.check(name.failure, driveNote(name));
    ReadOnlyFile file;
    open.check(file.open(name.path));
    close.check(file.close());
}

}  // namespace tally
