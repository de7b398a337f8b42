/*
 * Keeps every control timer of a paint window as entries in a list, plus the list of animated
 * controls. Set arms a native window timer, Due maps a fired native id back to its controls, and
 * Kill marks an entry killed but keeps it, so that Set can re-arm it under the same id.
 */
#include "toolkit/core/control_timers.h"

#include <algorithm>

#include "toolkit/core/m_control.h"

namespace QxUI {

BOOL ControlTimers::Set(HWND window, MControl* control, UINT key, UINT ms) {
    for (Timer& t : m_timers) {
        if (t.window != window || t.control != control || t.key != key) continue;
        // A timer that is still running is not restarted, and its period is left unchanged.
        if (!t.killed) return FALSE;
        // Re-arming reuses the entry's own native id; the system's refusal leaves the entry marked
        // killed.
        if (!::SetTimer(window, t.nativeId, ms, nullptr)) return FALSE;
        t.killed = FALSE;
        return TRUE;
    }
    // The first id is 17, since 4097 mod 240 is 17; each new timer takes the next id, and ids stay
    // below 240.
    UINT id = (m_lastId + 1) % 240;
    if (!::SetTimer(window, id, ms, nullptr)) return FALSE;
    // The counter moves on only once the system has accepted the timer.
    m_lastId = id;
    m_timers.push_back(Timer{window, key, id, FALSE, control});
    return TRUE;
}

// Matches on control and key only, whatever the window, and only a running entry; a second call
// returns FALSE.
BOOL ControlTimers::Kill(MControl* control, UINT key, BOOL live) {
    for (Timer& t : m_timers)
        if (t.control == control && t.key == key && !t.killed) {
            if (live) ::KillTimer(t.window, t.nativeId);
            t.killed = TRUE;
            return TRUE;
        }
    return FALSE;
}

BOOL ControlTimers::KillAll(MControl* control) {
    BOOL any = FALSE;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->control == control) {
            // The native timer is killed only when it still runs and its window still exists; the
            // entry is erased in either case.
            if (!it->killed && ::IsWindow(it->window)) ::KillTimer(it->window, it->nativeId);
            it = m_timers.erase(it);
            any = TRUE;
        } else {
            ++it;
        }
    }
    return any;
}

void ControlTimers::Clear() {
    for (Timer& t : m_timers)
        if (!t.killed && ::IsWindow(t.window)) ::KillTimer(t.window, t.nativeId);
    m_timers.clear();
}

std::vector<MControl*> ControlTimers::Due(HWND window, UINT_PTR id) const {
    std::vector<MControl*> due;
    for (const Timer& t : m_timers)
        if (t.window == window && t.nativeId == id && !t.killed) due.push_back(t.control);
    return due;
}

BOOL ControlTimers::AddAnimation(MControl* control) {
    // A null control is ignored, and a control already listed is not added a second time.
    if (control && !IsAnimated(control)) m_animations.push_back(control);
    return TRUE;
}

BOOL ControlTimers::RemoveAnimation(MControl* control) {
    auto it = std::find(m_animations.begin(), m_animations.end(), control);
    if (it == m_animations.end()) return FALSE;
    m_animations.erase(it);
    return TRUE;
}

std::vector<MControl*> ControlTimers::DueAnimations() const {
    std::vector<MControl*> due;
    for (MControl* c : m_animations)
        if (c->IsRunTimer() && c->IsVisible() && c->IsParentVisible()) due.push_back(c);
    return due;
}

bool ControlTimers::IsAnimated(const MControl* control) const {
    return std::find(m_animations.begin(), m_animations.end(), control) != m_animations.end();
}

}  // namespace QxUI
