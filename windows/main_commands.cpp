// The main window's commands: language and profile menus, firmware update, the macro panel.
#include <windows.h>
#include <shellapi.h>

#include "app/language.h"
#include "app/win32/app_paths.h"
#include "device/hid_device_manager.h"
#include "resources/ui_texts.h"
#include "toolkit/controls/qx_list_box.h"
#include "toolkit/core/ui_notify.h"
#include "windows/macro_editor_dialog.h"
#include "window_rules/main_window_images.h"
#include "windows/popup_menu.h"
#include "windows/profile_rules_dialog.h"
#include "windows/qxkb_main_dlg.h"

namespace qx {

namespace {
// StartFirmwareUpdate appends this path to GetModuleDir(), so it starts with a backslash and
// points below the program's own folder.
constexpr wchar_t kFirmwareUpdater[] = L"\\Firmware\\Olvar_52_rgb_v1.15_202106.exe";
// ChangeLanguage accepts only these two ids. They are also the item ids of the language menu, and
// the chosen one is written to the registry unchanged.
constexpr int kLanguageChinese = 2052;
constexpr int kLanguageEnglish = 1033;

}  // namespace

// Places the language menu relative to the button's bottom-right corner, converted to screen
// coordinates. Nothing opens when the button does not exist.
void QxKBMainDlg::OpenLanguageMenu() {
    QxUI::MControl* button = GetControl(kIdLanguage);
    if (!button) return;
    QxUI::CRect r = button->GetRect();
    POINT corner{r.right, r.bottom};
    ::ClientToScreen(GetSafeHwnd(), &corner);
    // Shifts the corner 46 pixels left and 5 up. For a button whose bottom-right lands at (900,
    // 60) on screen, the menu is anchored at (854, 55).
    corner.x -= 46;
    corner.y -= 5;
    RunPopupMenu(GetSafeHwnd(), this, corner, kMessageLanguageMenu, {L"img_msgboxbkg.png", 120, true},
                 {{L"\u7B80\u4F53\u4E2D\u6587", kLanguageChinese}, {L"English", kLanguageEnglish}});
}

void QxKBMainDlg::OpenProfileMenu() {
    QxUI::MControl* button = GetControl(kIdProfile);
    if (!button) return;
    QxUI::CRect r = button->GetRect();
    POINT corner{r.left, r.top};
    ::ClientToScreen(GetSafeHwnd(), &corner);
    // Five rows of 40 end 5 pixels above the button.
    corner.y -= 205;
    // Profiles D, C, B and A from the top (profile E is not offered), then the rules dialog. The
    // menu widens to its longest row; its right edge stays on the button's.
    RunPopupMenu(GetSafeHwnd(), this, corner, kMessageProfileMenu, {L"img_menubkg.png", 123, false},
                 {{GetUIText(34), 4}, {GetUIText(33), 3}, {GetUIText(32), 2}, {GetUIText(31), 1},
                  {GetUIText(540), static_cast<UINT>(kProfileRulesItem)}},
                 r.Width());
}

// The rules dialog works on the controller's database. Its messages go to the main window's
// message area, and the owner handle it passes is ignored.
void QxKBMainDlg::OpenProfileRules() {
    RunProfileRulesDialog(GetSafeHwnd(), controller_.Database(), [this](HWND, const std::wstring& text) {
        ShowMessageText(MessageGroup::Window, text);
    });
}

// Any id other than the two offered is dropped before anything is stored. The order matters: the
// id is saved, made current, and only then are the controls retitled, so GetUIText already returns
// the new language's texts.
void QxKBMainDlg::ChangeLanguage(int languageId) {
    if (languageId != kLanguageChinese && languageId != kLanguageEnglish) return;
    WriteLanguageId(registry_, languageId);
    SetCurrentLanguage(languageId);
    SetImage(kIdLanguage, LanguageButtonImage(languageId), 4);
    RetitleControls();
}

// Without a connected keyboard it shows a message and returns 0. Otherwise it closes every device
// and launches the updater, returning 1 whatever ShellExecuteW reports.
LRESULT QxKBMainDlg::StartFirmwareUpdate() {
    if (!controller_.IsConnected()) {
        ShowMessageBox(kTextPleaseConnect, kMessageBoxWidth);
        return 0;
    }
    // The updater opens the keyboard itself.
    controller_.Manager().CloseAllDevices();
    const std::wstring updater = GetModuleDir() + kFirmwareUpdater;
    ::ShellExecuteW(nullptr, L"open", updater.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return 1;
}

// --- macro panel -------------------------------------------------------------------------------

void QxKBMainDlg::RefreshMacroList() {
    // Each row carries its macro id as item data, which the notify and delete handlers read back.
    // The first row is selected only when at least one macro was listed.
    auto* list = Control<QxUI::QxListBox>(kIdMacroList);
    if (!list) return;
    list->DeleteAllItems();
    std::vector<MacroRow> macros;
    controller_.Database().GetMacros(macros);
    int added = 0;
    for (const MacroRow& macro : macros) {
        list->AddString(macro.name.c_str(), static_cast<long>(macro.macroId), -1);
        ++added;
    }
    if (added > 0) list->SetCurSel(0);
}

// A double click opens the selected macro, skipping ids below 1. A press with lParam 200 opens the
// selected macro and 100 deletes it. Each returns 1 when handled and 0 when nothing is selected or
// the code is not recognised.
LRESULT QxKBMainDlg::OnMacroListNotify(UINT code, LPARAM lParam) {
    auto* list = Control<QxUI::QxListBox>(kIdMacroList);
    if (!list) return 0;
    const int selected = list->GetCurSel();
    if (code == QxUI::NOTIFY_DBLCLK) {
        if (selected < 0) return 0;
        const long macroId = list->GetItemData(selected);
        if (macroId >= 1) OpenMacroEditor(static_cast<int>(macroId));
        return 1;
    }
    if (code != QxUI::NOTIFY_PRESS) return 0;
    if (lParam == 200) {
        if (selected < 0) return 0;
        OpenMacroEditor(static_cast<int>(list->GetItemData(selected)));
        return 1;
    }
    if (lParam == 100) {
        if (selected < 0) return 0;
        DeleteSelectedMacro();
        return 1;
    }
    return 0;
}

// The database is changed first. The list row is removed and the library uploaded only when
// DeleteMacro succeeds, so a failed delete leaves list and keyboard untouched.
void QxKBMainDlg::DeleteSelectedMacro() {
    auto* list = Control<QxUI::QxListBox>(kIdMacroList);
    if (!list) return;
    const int selected = list->GetCurSel();
    if (selected < 0) return;
    const int macroId = static_cast<int>(list->GetItemData(selected));
    if (!controller_.Database().DeleteMacro(macroId)) return;
    list->DeleteItem(selected);
    // The item before it; deleting the first selects nothing.
    list->SetCurSel(selected - 1);
    controller_.UploadMacros();
}

// The editor uploads through the main controller and reports into the main window's message area.
// The list is rebuilt only when RunMacroEditor returns true.
void QxKBMainDlg::OpenMacroEditor(int macroId) {
    MacroEditorHooks hooks;
    hooks.uploadLibrary = [this] { controller_.UploadMacros(); };
    hooks.showMessage = [this](HWND, const std::wstring& text) { ShowMessageText(MessageGroup::Window, text); };
    if (RunMacroEditor(GetSafeHwnd(), macroId, controller_.DeviceType(), GetDocumentsDataDir(), std::move(hooks)))
        RefreshMacroList();
}

}  // namespace qx
