#pragma once
// Where the watcher learns which program is in front. Like the arrivals it is a descriptor the
// watcher blocks on, so following the focus costs nothing while nothing changes: the X display's
// connection, or a pipe a test or a script writes to.
#include "app/profile_rules.h"

namespace qx::linux_cli {

enum class FocusNews {
    None,      // nothing new in front
    Changed,   // another window is in front
    Broken,    // the source can no longer be followed; the watcher goes on without it
};

class FocusSource {
public:
    virtual ~FocusSource() = default;
    // The descriptor that becomes readable when something waits.
    virtual int Fd() const = 0;
    // Handles everything that waits, without blocking; on Changed, focused is the window in front.
    // A source may hold news from its start: the watcher asks once before its first wait.
    virtual FocusNews Receive(FocusedProgram& focused) = 0;
};

}  // namespace qx::linux_cli
