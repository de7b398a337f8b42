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

// The sooner of timeout (-1: none) and the time left until at, when something waits for it.
int SoonerTimeout(int timeout, const std::optional<uint64_t>& at) {
    if (!at) return timeout;
    const uint64_t now = SystemMilliseconds();
    const uint64_t left = *at > now ? *at - now : 0;
    const int ms = static_cast<int>(std::min<uint64_t>(left, INT32_MAX));
    return timeout < 0 ? ms : std::min(timeout, ms);
}

// poll()'s timeout: the soonest of the resume source's, the pending FinishResume's and the
// settling focus's; -1 (no timeout) when none waits, so an idle watcher sleeps in the kernel.
int WaitTimeout(const ResumeSource* resumes, const std::optional<uint64_t>& finishResumeAt,
                const std::optional<uint64_t>& focusSettledAt) {
    const int timeout = SoonerTimeout(resumes ? resumes->TimeoutMs() : -1, finishResumeAt);
    return SoonerTimeout(timeout, focusSettledAt);
}

}  // namespace

bool ConcernsSupportedKeyboard(const DeviceChange& change) {
    if (!change.added && change.vendorId == 0 && change.productId == 0) return true;
    for (const KeyboardModel& row : SupportedKeyboardTable()) {
        if (row.vendorId == change.vendorId && row.productId == change.productId) return true;
    }
    return false;
}

int RunWatcher(QxKBController& controller, ArrivalSource& arrivals, ResumeSource* resumes, FocusSource* focus,
               std::ostream& notes) {
    // The window sends everything when it starts; so does the watcher, for a keyboard plugged in
    // before the session began.
    if (controller.IsConnected()) controller.RefreshCurrentModel();
    std::optional<uint64_t> finishResumeAt;
    // The program in front, once it has stayed there kFocusSettleMs; before that the one waiting.
    std::optional<FocusedProgram> settled;
    std::optional<FocusedProgram> settling;
    std::optional<uint64_t> focusSettledAt;
    const auto takeFocus = [&] {
        FocusedProgram focused;
        const FocusNews news = focus->Receive(focused);
        if (news == FocusNews::Broken) {
            notes << "the program in front can no longer be followed" << std::endl;
            focus = nullptr;
            settling.reset();
            focusSettledAt.reset();
        } else if (news == FocusNews::Changed) {
            // Passing over windows restarts the wait: only where the focus rests counts.
            settling = focused;
            focusSettledAt = SystemMilliseconds() + kFocusSettleMs;
        }
    };
    if (focus) takeFocus();
    while (true) {
        pollfd waits[3] = {{arrivals.Fd(), POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
        if (resumes) waits[1] = {resumes->Fd(), resumes->Events(), 0};
        if (focus) waits[2] = {focus->Fd(), POLLIN, 0};
        const int ready = ::poll(waits, 3, WaitTimeout(resumes, finishResumeAt, focusSettledAt));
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
            if (rescan) {
                const bool wasConnected = controller.IsConnected();
                controller.RescanDevices(true);
                // A keyboard that arrives while a ruled program is in front gets that profile.
                if (!wasConnected && controller.IsConnected() && settled) controller.FollowFocus(*settled);
            }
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
        if (focus && waits[2].revents != 0) takeFocus();
        if (finishResumeAt && SystemMilliseconds() >= *finishResumeAt) {
            finishResumeAt.reset();
            controller.FinishResume();
        }
        if (focusSettledAt && SystemMilliseconds() >= *focusSettledAt) {
            focusSettledAt.reset();
            settled = std::move(settling);
            settling.reset();
            if (settled) controller.FollowFocus(*settled);
        }
    }
}

}  // namespace qx::linux_cli
