#pragma once
// qxkb watch: the window's re-sync on arrival and after sleep without the window. Each change of a
// supported keyboard rescans; a keyboard that newly arrived gets the stored settings of its
// model's current profile, as the window sends them, and so does a keyboard after a resume.
#include <ostream>

#include "app/main_controller.h"
#include "linux/arrival_source.h"
#include "linux/focus_source.h"
#include "linux/resume_source.h"

namespace qx::linux_cli {

// Whether a change concerns a supported keyboard (or may: a removal whose ids are gone).
bool ConcernsSupportedKeyboard(const DeviceChange& change);

// Sends the current profile to a keyboard that is already there, then follows arrivals until
// they end, resumes while resumes (may be null) can be followed, and the program in front while
// focus (may be null) can: a program that stays in front kFocusSettleMs gets its rule's profile.
// A line on notes says when a source can no longer be followed. Returns 0 when the arrivals
// ended, 1 when they could no longer be waited on.
int RunWatcher(QxKBController& controller, ArrivalSource& arrivals, ResumeSource* resumes, FocusSource* focus,
               std::ostream& notes);

}  // namespace qx::linux_cli
