#pragma once
// Milliseconds on a clock that never goes back, for rules that compare two moments ("a re-send
// within the last two seconds"). A plain function, so tests drive time without sleeping.
#include <cstdint>
#include <functional>

namespace qx {

using MonotonicClock = std::function<uint64_t()>;

// The system's clock, counting on while the machine sleeps (GetTickCount64 on Windows,
// CLOCK_BOOTTIME on Linux): a re-send just before a night's sleep is then a night old on resume,
// not a moment old, as a clock that stops during sleep would say.
uint64_t SystemMilliseconds();

}  // namespace qx
