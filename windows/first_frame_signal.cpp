/*
 * Once, after the first paint, records a trace step and signals the event whose name an
 * environment variable gives.
 */
#include "windows/first_frame_signal.h"

#include <windows.h>

#include "toolkit/core/step_trace.h"

namespace qx {

void FirstFrameSignal::AfterPaint() {
    if (done_) return;
    done_ = true;
    QxUI::TraceStep("start.firstframe");
    wchar_t name[128] = {};
    const DWORD length = ::GetEnvironmentVariableW(kFirstFrameEventVariable, name, 128);
    // No variable, or a name too long for the buffer: nothing is signalled.
    if (length == 0 || length >= 128) return;
    if (HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
        ::SetEvent(event);
        ::CloseHandle(event);
    }
}

}  // namespace qx
