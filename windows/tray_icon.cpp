/*
 * Wraps one notification-area icon with a fixed id, plus its popup menu. Add registers the icon on
 * a window with kTrayCallbackMessage as its callback and remembers the window and icon. Remove
 * deletes that same id and destroys the icon, and the destructor calls Remove.
 */
#include "windows/tray_icon.h"

#include <windows.h>
#include <shellapi.h>

namespace qx {

bool TrayIcon::Add(HWND window, HICON icon, const wchar_t* tip) {
    if (!window || !icon) return false;
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = icon;
    // lstrcpynW cuts a long tip to the field's size and always terminates it, and a null tip
    // becomes empty.
    lstrcpynW(data.szTip, tip ? tip : L"", ARRAYSIZE(data.szTip));
    window_ = window;
    icon_ = icon;
    return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void TrayIcon::Remove() {
    if (!icon_) return;
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = window_;
    data.uID = kTrayIconId;
    // The window and id alone identify the icon to delete.
    Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyIcon(icon_);
    icon_ = nullptr;
}

void TrayIcon::ShowMenu(HWND window, const std::vector<TrayMenuItem>& items) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const TrayMenuItem& item : items) {
        if (item.command == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), item.command, item.text.c_str());
        }
    }
    POINT cursor;
    GetCursorPos(&cursor);
    // The owner must be in front, or the menu does not close when the user clicks elsewhere.
    SetForegroundWindow(window);
    // Without TPM_RETURNCMD, the chosen row's command reaches the window as WM_COMMAND. The menu
    // is destroyed once tracking returns.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    DestroyMenu(menu);
}

}  // namespace qx
