#include "windows/foreground_follower.h"

#include "windows/focused_program.h"

namespace qx {

namespace {
// The hook's callback reaches its follower through this; only the user-interface thread sets or
// reads it (out-of-context events come through that thread's message loop).
ForegroundFollower* g_follower = nullptr;
}  // namespace

ForegroundFollower::~ForegroundFollower() { Stop(); }

bool ForegroundFollower::Start(HWND owner, UINT_PTR timerId, Apply apply) {
    if (hook_ || g_follower) return false;
    owner_ = owner;
    timerId_ = timerId;
    apply_ = std::move(apply);
    hook_ = ::SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, &ForegroundFollower::OnEvent, 0,
                              0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (!hook_) return false;
    g_follower = this;
    return true;
}

void ForegroundFollower::Stop() {
    if (hook_) ::UnhookWinEvent(hook_);
    hook_ = nullptr;
    if (g_follower == this) g_follower = nullptr;
    if (owner_) ::KillTimer(owner_, timerId_);
    candidate_ = nullptr;
    heldByModal_ = false;
}

void CALLBACK ForegroundFollower::OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (event == EVENT_SYSTEM_FOREGROUND && object == OBJID_WINDOW && g_follower) g_follower->OnForeground(window);
}

void ForegroundFollower::OnForeground(HWND window) {
    if (!window || IsOwnWindow(window) || IsPassingWindow(window)) return;
    // Each change restarts the wait: only the window the user stays on counts.
    candidate_ = window;
    ::SetTimer(owner_, timerId_, kFocusSettleMs, nullptr);
}

void ForegroundFollower::OnTimer() {
    ::KillTimer(owner_, timerId_);
    HWND window = candidate_;
    candidate_ = nullptr;
    // The user moved on to one of the program's own windows (no event comes for those) or the
    // window is gone: nothing in front to follow.
    if (!window || ::GetForegroundWindow() != window) return;
    if (!::IsWindowEnabled(owner_)) {
        heldByModal_ = true;
        return;
    }
    if (apply_) apply_(ProgramOfWindow(window));
}

void ForegroundFollower::OnOwnerEnabled() {
    if (!heldByModal_) return;
    heldByModal_ = false;
    OnForeground(::GetForegroundWindow());
}

}  // namespace qx
