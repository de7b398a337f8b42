#pragma once
// The program's notification-area icon: added when the main window starts, removed before the
// process ends however it ends, with its menu (start with Windows, settings to a file and back,
// exit).
#include <windows.h>

#include <string>
#include <vector>

namespace qx {

constexpr UINT kTrayCallbackMessage = 1090;
constexpr UINT kTrayIconId = 109;
constexpr UINT kTrayExitCommand = 100;
constexpr UINT kTrayStartWithWindowsCommand = 101;
constexpr UINT kTrayExportCommand = 102;
constexpr UINT kTrayImportCommand = 103;

// One row of the tray menu; command 0 is a separator.
struct TrayMenuItem {
    UINT command = 0;
    std::wstring text;
    bool checked = false;
};

class TrayIcon {
public:
    ~TrayIcon() { Remove(); }
    // Adds the icon for `window`; the icon handle is kept until Remove.
    bool Add(HWND window, HICON icon, const wchar_t* tip);
    // Only when an icon was added: clears the handle and deletes the icon from the tray.
    void Remove();
    bool IsAdded() const { return icon_ != nullptr; }
    // The tray's menu at the cursor, owned by `window`; choosing a row sends WM_COMMAND with its
    // command.
    static void ShowMenu(HWND window, const std::vector<TrayMenuItem>& items);

private:
    HWND window_ = nullptr;
    HICON icon_ = nullptr;
};

}  // namespace qx
