#include "files/descriptor.h"

#include <unistd.h>

namespace tally {

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tally
