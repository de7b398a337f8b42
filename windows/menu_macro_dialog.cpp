/*
 * Lists the stored macros in a popup and reports the user's pick to the owner. OnInitDialog fills
 * the list after the base class's set-up. Each row carries its macro id as item data. A press on a
 * row, or a click on the new-macro button, posts kMessageMacroChosen to the owner with that id, or
 * with 0 for the button.
 */
#include "windows/menu_macro_dialog.h"

#include <vector>

#include "resources/ui_texts.h"
#include "storage/config_database.h"
#include "toolkit/controls/new_button.h"
#include "toolkit/controls/qx_list_box.h"
#include "toolkit/core/ui_notify.h"
#include "windows/key_function_menu.h"
#include "window_rules/key_menu_rules.h"

namespace qx {

namespace {
constexpr UINT kListId = 31;
constexpr UINT kNewMacroId = 32;
}  // namespace

MenuMacroDlg::MenuMacroDlg(HWND owner, int deviceType, ConfigDatabase& database)
    : KeyMenuPopup(owner), deviceType_(deviceType), database_(database) {}

MenuMacroDlg::~MenuMacroDlg() = default;

BOOL MenuMacroDlg::OnInitDialog() {
    KeyMenuPopup::OnInitDialog();
    FillMacros();
    return TRUE;
}

void MenuMacroDlg::InitUI(QxUI::CRect client) {
    list_ = static_cast<QxUI::QxListBox*>(CreateControl(L"QxListBox", kListId, client, L"", 1, 1));
    if (list_) {
        list_->SetAlignment(1);
        list_->SetTextColor(Gdiplus::Color(0xFF333333));
    }
    newButton_ = CreateControl(L"NewButton", kNewMacroId, client, GetUIText(350).c_str(), 1, 1);
    if (auto* button = static_cast<QxUI::NewButton*>(newButton_)) {
        button->SetIconImage(L"\\icon\\icon_addmacro.png", 1);
        button->SetImage(L"img_btn_addmacro.png", 4);
    }
    UISize(client);
}

void MenuMacroDlg::UISize(QxUI::CRect client) {
    if (!list_) return;
    const int w = client.Width();
    const int h = client.Height();
    // The list takes the client area except a 2-pixel margin and a strip at the bottom for the
    // button: with h = 200 the list ends at 167 and the button spans 168 to 198.
    list_->SetRect(QxUI::CRect(2, 2, w - 2, h - 33));
    if (newButton_) newButton_->SetRect(QxUI::CRect(2, h - 32, w - 2, h - 2));
}

void MenuMacroDlg::FillMacros() {
    std::vector<MacroRow> macros;
    // A closed database leaves the list empty, and the window then gets the height for zero
    // macros.
    if (database_.IsOpen()) database_.GetMacros(macros);
    if (list_) {
        list_->DeleteAllItems();
        for (const MacroRow& macro : macros) list_->AddString(macro.name.c_str(), static_cast<long>(macro.macroId), -1);
        if (!macros.empty()) list_->SetCurSel(0);
    }
    RECT r;
    // The window keeps its position but takes the width and the height for this many rows, so
    // every refill resizes it.
    if (::GetWindowRect(GetSafeHwnd(), &r))
        MoveWindow(r.left, r.top, kMacroDialogWidth, MacroDialogHeight(static_cast<int>(macros.size())), TRUE);
}

LRESULT MenuMacroDlg::OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    // Anything but a click returns 0. Of those, only a press on the list counts, and only with a
    // row selected.
    if (code != QxUI::NOTIFY_CLICK) {
        if (id == kListId && code == QxUI::NOTIFY_PRESS && list_ && list_->GetCurSel() >= 0)
            PostToOwner(kMessageMacroChosen, list_->GetItemData(list_->GetCurSel()));
        return 0;
    }
    // The new-macro button posts the same message as a row does, with 0 in place of a macro id.
    if (id == kNewMacroId) PostToOwner(kMessageMacroChosen, 0);
    return 1;
}

}  // namespace qx
