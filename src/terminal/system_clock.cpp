#include "terminal/system_clock.h"

#include <time.h>

#include <array>

namespace tally {

double SystemClock::secondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    long hundredths = now.tv_nsec / 10'000'000;
    return (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + hundredths / 100.0;
}

std::string localDate() {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    std::array<char, 9> date{};
    strftime(date.data(), date.size(), "%Y%m%d", &local);
    return date.data();
}

std::string localTimestamp(std::int64_t unixSeconds) {
    time_t moment = static_cast<time_t>(unixSeconds);
    tm local{};
    localtime_r(&moment, &local);
    std::array<char, 32> text{};
    strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local);
    // RFC 3339 has a colon in the offset, which strftime leaves out.
    std::string stamp = text.data();
    stamp.insert(stamp.size() - 2, ":");
    return stamp;
}

std::string SystemClock::localMinute(std::int64_t unixSeconds) {
    time_t moment = static_cast<time_t>(unixSeconds);
    tm local{};
    localtime_r(&moment, &local);
    std::array<char, 32> text{};
    strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local);
    return text.data();
}

int SystemClock::utcOffset(std::int64_t unixSeconds) {
    time_t moment = static_cast<time_t>(unixSeconds);
    tm local{};
    localtime_r(&moment, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void SystemClock::pauseBriefly() {
    timespec pause{0, 5'000'000};
    nanosleep(&pause, nullptr);
}

std::int64_t steadyMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

std::int64_t SystemClock::unixSeconds() {
    return time(nullptr);
}

double SystemClock::steadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace tally
