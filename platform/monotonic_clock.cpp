/*
 * Reads a millisecond count that only grows: GetTickCount64 on Windows, else CLOCK_BOOTTIME, else
 * steady_clock.
 */
#include "platform/monotonic_clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>

#include <chrono>
#endif

namespace qx {

uint64_t SystemMilliseconds() {
#ifdef _WIN32
    return GetTickCount64();
#else
#ifdef CLOCK_BOOTTIME
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        // For example, 3 s and 2,500,000 ns give 3002 ms.
        return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    }
#endif
    // This is reached when CLOCK_BOOTTIME is undefined or fails.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
#endif
}

}  // namespace qx
