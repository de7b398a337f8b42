// Entry point: one copy per user, then the program's services (GDI+, language, data folder,
// COM/OLE, the process-wide HID device manager) and the main window run modally; the window goes
// before the services. "/tray" (the start at login) keeps the window hidden until the tray icon
// is clicked.
#include <windows.h>

#include "app/win32/debug_privilege.h"
#include "app/win32/single_instance.h"
#include "app/win32/start_with_windows.h"
#include "platform/pause_clock.h"
#include "toolkit/core/step_trace.h"
#include "windows/main_window_host.h"
#include "windows/program_services.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    QxUI::TraceStep("start.main");
    SetProcessDPIAware();
    const bool inTray = qx::HasTrayArgument(commandLine);
    if (!qx::AcquireSingleInstance()) {
        // A start at login finds the program already running: it stays where it is.
        if (!inTray) qx::FrontRunningCopy();
        return 0;
    }
    qx::EnableDebugPrivilege();

    qx::SystemPauseClock clock;
    qx::ProgramServices services(instance, clock);
    QxUI::TraceStep("start.services");
    {
        auto mainWindow = qx::CreateMainWindow(services.Registry(), services.Simulator(), inTray);
        QxUI::TraceStep("start.window");
        // A window that could not be made has been reported to the user; the exit code says so too.
        if (!qx::RunMainWindowModal(*mainWindow)) return 2;
    }
    return 1;
}
