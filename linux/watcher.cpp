#include "linux/watcher.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "device/device_types.h"
#include "platform/monotonic_clock.h"

namespace qx::linux_cli {
namespace {

// poll()'s timeout: the sooner of the resume source's and the pending FinishResume's; -1 (no
// timeout) when neither waits, so an idle watcher sleeps in the kernel.
int WaitTimeout(const ResumeSource* resumes, const std::optional<uint64_t>& finishResumeAt) {
    int timeout = resumes ? resumes->TimeoutMs() : -1;
    if (finishResumeAt) {
        const uint64_t now = SystemMilliseconds();
        const uint64_t left = *finishResumeAt > now ? *finishResumeAt - now : 0;
        const int ms = static_cast<int>(std::min<uint64_t>(left, INT32_MAX));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    return timeout;
}

}  // namespace

bool ConcernsSupportedKeyboard(const DeviceChange& change) {
    if (!change.added && change.vendorId == 0 && change.productId == 0) return true;
    for (const KeyboardModel& row : SupportedKeyboardTable()) {
        if (row.vendorId == change.vendorId && row.productId == change.productId) return true;
    }
    return false;
}

int RunWatcher(QxKBController& controller, ArrivalSource& arrivals, ResumeSource* resumes, std::ostream& notes) {
    // The window sends everything when it starts; so does the watcher, for a keyboard plugged in
    // before the session began.
    if (controller.IsConnected()) controller.RefreshCurrentModel();
    std::optional<uint64_t> finishResumeAt;
    while (true) {
        pollfd waits[2] = {{arrivals.Fd(), POLLIN, 0}, {-1, 0, 0}};
        if (resumes) waits[1] = {resumes->Fd(), resumes->Events(), 0};
        const int ready = ::poll(waits, resumes ? 2 : 1, WaitTimeout(resumes, finishResumeAt));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return 1;
        }
        if (waits[0].revents != 0) {
            const std::optional<std::vector<DeviceChange>> changes = arrivals.Receive();
            if (!changes) return 0;
            bool rescan = false;
            for (const DeviceChange& change : *changes) rescan = rescan || ConcernsSupportedKeyboard(change);
            // One rescan covers a burst: a keyboard's interfaces arrive as several nodes at once.
            if (rescan) controller.RescanDevices(true);
        }
        if (resumes) {
            // Also without an event: the bus may have asked to be handled by a time of its own.
            const ResumeNews news = resumes->Receive();
            if (news == ResumeNews::Broken) {
                notes << "the system bus went away: settings are no longer sent again after sleep" << std::endl;
                resumes = nullptr;
            } else if (news == ResumeNews::Resumed) {
                // A resume while one waits starts the wait again: the keyboard settles from the last.
                const unsigned delay = controller.OnResume();
                if (delay != 0) finishResumeAt = SystemMilliseconds() + delay;
            }
        }
        if (finishResumeAt && SystemMilliseconds() >= *finishResumeAt) {
            finishResumeAt.reset();
            controller.FinishResume();
        }
    }
}

}  // namespace qx::linux_cli
