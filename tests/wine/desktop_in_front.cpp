// Linked into the Wine test programs that make windows of their own: each starts with a window in
// front.
//
// The desktop outlives a test whenever the next one starts within Wine's one-second close delay, so
// a test inherits what the one before left. When the process owning the foreground window ends,
// Wine leaves no foreground window at all (no window manager hands the focus on), and then raw
// input reaches no window, not even one registered with RIDEV_INPUTSINK, and pointer input may go
// nowhere. A fresh desktop has its desktop window in front; putting it back gives every test that
// same start.
#include <windows.h>

namespace {

struct DesktopInFront {
    DesktopInFront() {
        if (!::GetForegroundWindow()) ::SetForegroundWindow(::GetDesktopWindow());
    }
};
const DesktopInFront g_desktopInFront;

}  // namespace
