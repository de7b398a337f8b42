#include "linux/logind_resumes.h"

#include <systemd/sd-bus.h>
#include <time.h>

#include <cstdint>
#include <cstring>

namespace qx::linux_cli {
namespace {
constexpr char kLogind[] = "org.freedesktop.login1";
constexpr char kLogindPath[] = "/org/freedesktop/login1";
constexpr char kLogindManager[] = "org.freedesktop.login1.Manager";
constexpr char kPrepareForSleep[] = "PrepareForSleep";

// userdata is the source's resumed flag.
int OnPrepareForSleep(sd_bus_message* message, void* resumed, sd_bus_error*) {
    int goingToSleep = 0;
    // The argument says whether sleep comes (true) or has ended (false); a malformed one is ignored.
    if (sd_bus_message_read(message, "b", &goingToSleep) > 0 && !goingToSleep) *static_cast<bool*>(resumed) = true;
    return 0;
}

uint64_t MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}
}  // namespace

std::unique_ptr<LogindResumes> LogindResumes::Open(std::string& error) {
    sd_bus* bus = nullptr;
    const int opened = sd_bus_open_system(&bus);
    if (opened < 0) {
        error = std::strerror(-opened);
        return nullptr;
    }
    std::unique_ptr<LogindResumes> source(new LogindResumes(bus));
    // Only logind's own signal counts: the bus delivers it from the name's owner alone.
    const int matched = sd_bus_match_signal(bus, &source->match_, kLogind, kLogindPath, kLogindManager,
                                            kPrepareForSleep, OnPrepareForSleep, &source->resumed_);
    if (matched < 0) {
        error = std::strerror(-matched);
        return nullptr;
    }
    // The bus's greeting waits in the read queue; handled now, the source starts out idle.
    if (source->Receive() == ResumeNews::Broken) {
        error = "the bus closed the connection";
        return nullptr;
    }
    return source;
}

LogindResumes::~LogindResumes() {
    sd_bus_slot_unref(match_);
    sd_bus_flush_close_unref(bus_);
}

int LogindResumes::Fd() const { return sd_bus_get_fd(bus_); }

short LogindResumes::Events() const {
    const int events = sd_bus_get_events(bus_);
    return static_cast<short>(events < 0 ? 0 : events);
}

int LogindResumes::TimeoutMs() const {
    uint64_t until = 0;
    if (sd_bus_get_timeout(bus_, &until) < 0 || until == UINT64_MAX) return -1;
    const uint64_t now = MonotonicMicroseconds();
    if (until <= now) return 0;
    // Rounded up, so the wait never ends just before the bus's moment and spins once more.
    const uint64_t ms = (until - now + 999) / 1000;
    return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
}

ResumeNews LogindResumes::Receive() {
    // Every message that waits is handled now: the bus asks for no wait until the next one.
    while (true) {
        const int handled = sd_bus_process(bus_, nullptr);
        if (handled < 0) return ResumeNews::Broken;
        if (handled == 0) break;
    }
    if (!resumed_) return ResumeNews::None;
    resumed_ = false;
    return ResumeNews::Resumed;
}

}  // namespace qx::linux_cli
