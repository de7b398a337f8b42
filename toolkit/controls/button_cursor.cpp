#include "toolkit/controls/button_cursor.h"

namespace QxUI {

void SetHandCursor(bool inside) {
    // Shared system cursors, the same handles for the life of the process.
    static const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    static const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(inside ? hand : arrow);
}

POINT ClientToScreenPoint(HWND wnd, int x, int y) {
    POINT p = {x, y};
    if (wnd) ::ClientToScreen(wnd, &p);
    return p;
}

}  // namespace QxUI
