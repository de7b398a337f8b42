// The program's tray icon in Wine's tray window and the rows of its menu, found on the screen and
// clicked with the real pointer.
#pragma once
#include <windows.h>

#include <utility>
#include <vector>

#include "tests/app/win32/support/program_keys.h"
#include "tests/app/win32/support/running_program.h"

namespace qx {
namespace e2e {

enum TrayMenuRow { kTrayStartWithWindows = 0, kTrayExport = 1, kTrayImport = 2, kTrayExit = 3 };

// The rows of the open tray menu at `menu` (screen rectangle), separators left out: found on the
// screen, as the separators are the only lines that reach the column just inside the right edge.
inline std::vector<RECT> TrayMenuRows(const RECT& menu) {
    std::vector<uint32_t> column;
    WaitFor([&] {
        const std::vector<uint32_t> now = ScreenPixels(RECT{menu.right - 6, menu.top, menu.right - 5, menu.bottom});
        const bool steady = !now.empty() && now == column;
        column = now;
        return steady;
    });
    const int border = 3;
    std::vector<RECT> rows;
    if (static_cast<int>(column.size()) < 2 * border + 4) return rows;
    const uint32_t background = column[border + 2];
    std::vector<std::pair<int, int>> lines;  // separator spans, relative to the menu's top
    for (int y = border; y < static_cast<int>(column.size()) - border; ++y) {
        if (column[static_cast<size_t>(y)] == background) continue;
        if (!lines.empty() && lines.back().second == y) {
            lines.back().second = y + 1;
        } else {
            lines.push_back({y, y + 1});
        }
    }
    if (lines.size() != 2) return rows;
    const auto add = [&](int top, int bottom) {
        rows.push_back(RECT{menu.left, menu.top + top, menu.right, menu.top + bottom});
    };
    const int middle = (lines[0].second + lines[1].first) / 2;
    add(border, lines[0].first);
    add(lines[0].second, middle);
    add(middle, lines[1].first);
    add(lines[1].second, static_cast<int>(column.size()) - border);
    return rows;
}

// The visible windows of class `className` of the program `pid` (menus and dialogs of other
// processes may exist hidden under the same class).
inline HWND VisibleProgramWindow(DWORD pid, const wchar_t* className) {
    const std::vector<HWND> found = ProgramWindows(pid, className, nullptr);
    return found.empty() ? nullptr : found.front();
}

// Opens the tray icon's menu of the program `pid` with a right click and clicks `row`; false
// (with a failure) when the menu or its rows could not be found.
inline bool ChooseTrayMenuRow(DWORD pid, TrayMenuRow row) {
    // A window shown at start adds its icon after the first frame; the click waits until the
    // tray window is mapped on the X server, or it would land on the desktop.
    HWND tray = nullptr;
    WaitFor([&] { return (tray = TrayWindow()) != nullptr; });
    EXPECT_NE(tray, nullptr) << "no tray icon";
    if (!tray) return false;
    // Wine's tray window takes the first click on an icon, while another window is active, only
    // to activate itself: a click on its caption does that first.
    RECT frame;
    GetWindowRect(tray, &frame);
    POINT clientTop{0, 0};
    ClientToScreen(tray, &clientTop);
    if (!qxtest::ClickAt(tray, 40, (frame.top - clientTop.y) / 2)) return false;
    const POINT icon = TrayIconClientPoint(tray);
    if (!qxtest::ClickAt(tray, icon.x, icon.y, 3)) return false;
    HWND menu = nullptr;
    if (!WaitFor([&] { return (menu = VisibleProgramWindow(pid, L"#32768")) != nullptr; })) {
        ADD_FAILURE() << "the tray menu did not open";
        return false;
    }
    RECT r;
    GetWindowRect(menu, &r);
    const std::vector<RECT> rows = TrayMenuRows(r);
    EXPECT_EQ(rows.size(), 4u) << "start with Windows, export, import, exit";
    if (rows.size() != 4) return false;
    const RECT& target = rows[static_cast<size_t>(row)];
    if (!ClickScreen({(target.left + target.right) / 2, (target.top + target.bottom) / 2})) return false;
    return WaitFor([&] { return VisibleProgramWindow(pid, L"#32768") == nullptr; });
}

}  // namespace e2e
}  // namespace qx
