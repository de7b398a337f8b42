#pragma once
// What the entry point needs of the main window, whichever window implements it.
#include <windows.h>

#include <memory>

#include "platform/app_registry.h"
#include "toolkit/core/image_preload.h"

namespace qx {
namespace sim { class SimulatedHid; }

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    virtual HWND Handle() const = 0;
    // GetLastError() of a creation that gave no window; 0 when the window exists.
    virtual DWORD CreateError() const = 0;
};

// Hands the module instance to the window code (the toolkit keeps it for its resources).
void SetToolkitInstance(HINSTANCE instance);
// Starts decoding the first frame's images for the keyboard type last seen (the default type when
// none was) on a thread of their own. The result lives until GDI+ shuts down.
std::unique_ptr<QxUI::ImagePreload> PreloadFirstFrameImages(AppRegistry& registry);
// Creates the main window: title "QxKBMainDlg", popup style, 1060 x 720. simulator may be null.
// inTray: the window starts hidden, with only its tray icon, and sends the start-up settings at
// once instead of after its first frame.
std::unique_ptr<MainWindowHost> CreateMainWindow(AppRegistry& registry, sim::SimulatedHid* simulator,
                                                 bool inTray = false);
// Centres the window on the screen, shows it (unless it starts in the tray) and runs it modally
// until it is closed. A window that could not be created is reported to the user in a system
// message box; the result is false then.
bool RunMainWindowModal(MainWindowHost& window);

}  // namespace qx
