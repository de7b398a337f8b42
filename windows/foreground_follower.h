#pragma once
// Follows the window in front for the profile rules, without polling: the shell tells the
// user-interface thread of every foreground change (an out-of-context event hook), and a focus
// counts once it has stayed kFocusSettleMs, through one one-shot timer of the owner window.
// While the owner is disabled (one of the program's modal dialogs, the macro recorder among them,
// is open) nothing is applied; the focus of that moment is taken up when the owner is enabled again.
#include <windows.h>

#include <functional>

#include "app/profile_rules.h"

namespace qx {

class ForegroundFollower {
public:
    using Apply = std::function<void(const FocusedProgram&)>;

    ForegroundFollower() = default;
    ~ForegroundFollower();
    ForegroundFollower(const ForegroundFollower&) = delete;
    ForegroundFollower& operator=(const ForegroundFollower&) = delete;

    // Starts following for owner (the main window), whose timer timerId it uses. One follower
    // at a time per process: the hook's callback has no context of its own.
    bool Start(HWND owner, UINT_PTR timerId, Apply apply);
    void Stop();

    // The owner's timer timerId came.
    void OnTimer();
    // The owner was enabled again: a modal dialog ended.
    void OnOwnerEnabled();

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                                 DWORD time);
    void OnForeground(HWND window);

    HWINEVENTHOOK hook_ = nullptr;
    HWND owner_ = nullptr;
    UINT_PTR timerId_ = 0;
    Apply apply_;
    // The window waiting to settle, and whether a settled one waits for the owner's modal dialog.
    HWND candidate_ = nullptr;
    bool heldByModal_ = false;
};

}  // namespace qx
