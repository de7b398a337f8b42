#pragma once
#include <vector>

#include "toolkit/core/windows_include.h"

namespace QxUI {

class MControl;

// The controls' window timers of one paint window and the list of controls the precise timer
// animates. A timer is known by (control, key) and fires as a native timer of the window; a
// killed one keeps its entry, so its key re-arms under the same native id.
class ControlTimers {
public:
    // FALSE when the timer already runs or the system refuses it.
    BOOL Set(HWND window, MControl* control, UINT key, UINT ms);
    // `live`: the window still exists, so the native timer is killed too.
    BOOL Kill(MControl* control, UINT key, BOOL live);
    // Drops every timer of `control`; TRUE when it had one.
    BOOL KillAll(MControl* control);
    void Clear();
    // The controls whose running timer `id` of `window` fired, in the order they were set.
    std::vector<MControl*> Due(HWND window, UINT_PTR id) const;

    // TRUE whether or not it was listed already.
    BOOL AddAnimation(MControl* control);
    // FALSE when it was not listed.
    BOOL RemoveAnimation(MControl* control);
    template <class Pred>
    void RemoveAnimationsIf(Pred pred);
    // The listed controls that run their timer and are shown now.
    std::vector<MControl*> DueAnimations() const;
    bool IsAnimated(const MControl* control) const;

private:
    struct Timer {
        HWND window;
        UINT key;
        UINT nativeId;
        BOOL killed;
        MControl* control;
    };
    std::vector<Timer> m_timers;
    UINT m_lastId = 4096;
    std::vector<MControl*> m_animations;
};

template <class Pred>
void ControlTimers::RemoveAnimationsIf(Pred pred) {
    std::vector<MControl*> kept;
    for (MControl* c : m_animations)
        if (!pred(c)) kept.push_back(c);
    m_animations.swap(kept);
}

}  // namespace QxUI
