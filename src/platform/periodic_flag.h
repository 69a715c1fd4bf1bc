// A thread that raises a flag at a fixed period, so that the main flow pays
// one load per check instead of reading a clock.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tally {

class PeriodicFlag {
  public:
    PeriodicFlag(std::chrono::milliseconds period, std::atomic<bool>& flag);
    ~PeriodicFlag();
    PeriodicFlag(const PeriodicFlag&) = delete;
    PeriodicFlag& operator=(const PeriodicFlag&) = delete;

  private:
    void run(std::chrono::milliseconds period, std::atomic<bool>& flag);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tally
