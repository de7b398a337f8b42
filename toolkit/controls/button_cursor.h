#pragma once
#include "toolkit/core/c_point.h"
#include "toolkit/core/c_rect.h"
#include "toolkit/core/qxui_export.h"

namespace QxUI {

// The hand over a link-like button, the arrow elsewhere. Every control sees a move that changes
// the hover and each SetCursor is a round trip to the window server, so a button calls this on
// moves inside it and once as the pointer leaves it (its hover look goes), never otherwise.
QXUI_API void SetHandCursor(bool inside);
// The client point (x, y) of the paint window `wnd` in screen coordinates.
QXUI_API POINT ClientToScreenPoint(HWND wnd, int x, int y);

}  // namespace QxUI
