#pragma once
// qxkb watch: the window's re-sync on arrival and after sleep without the window. Each change of a
// supported keyboard rescans; a keyboard that newly arrived gets the stored settings of its
// model's current profile, as the window sends them, and so does a keyboard after a resume.
#include <ostream>

#include "app/main_controller.h"
#include "linux/arrival_source.h"
#include "linux/resume_source.h"

namespace qx::linux_cli {

// Whether a change concerns a supported keyboard (or may: a removal whose ids are gone).
bool ConcernsSupportedKeyboard(const DeviceChange& change);

// Sends the current profile to a keyboard that is already there, then follows arrivals until
// they end, and resumes while resumes (may be null) can be followed; a line on notes says when
// they no longer can. Returns 0 when the arrivals ended, 1 when they could no longer be waited on.
int RunWatcher(QxKBController& controller, ArrivalSource& arrivals, ResumeSource* resumes, std::ostream& notes);

}  // namespace qx::linux_cli
