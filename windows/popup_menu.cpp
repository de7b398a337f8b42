#include "windows/popup_menu.h"

#include "toolkit/controls/menu_wnd.h"

namespace qx {

void RunPopupMenu(HWND owner, QxUI::MObject* parent, POINT point, UINT message, const PopupMenuLook& look,
                  const std::vector<std::pair<std::wstring, UINT>>& items, int anchorWidth) {
    // The menu deletes itself when its window goes away.
    auto* menu = new QxUI::MenuWnd(parent);
    if (look.hoverRows) {
        menu->SetRowHoverImage(QxUI::CString(L"img_menu_rowhover.png"), 1);
        menu->SetTextColor(Gdiplus::Color(0xFFFFFFFF), Gdiplus::Color(0xFF646464));
    }
    for (const auto& item : items) menu->AddMenu(QxUI::CString(item.first.c_str()), item.second, QxUI::CString(), 0, -1);
    // The rows have measured their titles; one wider than the menu gets the menu widened, with the
    // room on both sides that the centred titles of the narrower rows have.
    constexpr int kTitleRoom = 40;
    const int width = menu->GetMenuWidth() > look.width ? menu->GetMenuWidth() + kTitleRoom : look.width;
    if (anchorWidth > 0 && width > anchorWidth) point.x -= width - anchorWidth;
    if (!menu->Create(owner, QxUI::CPoint(point.x, point.y), message, QxUI::CString(look.background), 30, width,
                      QxUI::BACK_MODE_FRAME)) {
        delete menu;
        return;
    }
    menu->ShowModal(SW_SHOW);
}

}  // namespace qx
