#pragma once
// The program's small modal menus (language, profile, the rules dialog's choices): rows of
// titles, a click posting `message` to the owner with the row's id.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace QxUI {
class MObject;
}

namespace qx {

struct PopupMenuLook {
    const wchar_t* background;  // nine-part frame image
    int width;                  // widened when a title needs more
    bool hoverRows;             // the hover row image and white hover text
};

// Runs the menu at `point` (screen) until it closes. With anchorWidth, a menu widened beyond it
// opens further left, so its right edge stays where an anchor that wide ends.
void RunPopupMenu(HWND owner, QxUI::MObject* parent, POINT point, UINT message, const PopupMenuLook& look,
                  const std::vector<std::pair<std::wstring, UINT>>& items, int anchorWidth = 0);

}  // namespace qx
