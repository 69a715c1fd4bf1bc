// Two pieces of blocking work at the same time, such as two files' flushes
// to the disk, each of which mostly waits for the device.
#pragma once

#include <functional>

namespace tally {

// Runs `aside` on a thread of its own while `here` runs on this one, and
// returns when both are done. The thread takes no signal: they stay with
// the run's own thread. Where no thread can be started (a limit on
// processes, a sandbox that refuses clone), `aside` runs after `here`.
// Neither may throw.
void runTogether(const std::function<void()>& here, const std::function<void()>& aside);

}  // namespace tally
