#pragma once
// "Profiles by application": the rules of the current model in a list (each row's edit button
// gives the rule another profile, its delete button removes it), and a program typed or picked
// from the running ones, an optional title and a profile to add another. Every change is stored
// at once; the switching itself is the main window's.
#include <functional>
#include <string>
#include <vector>

#include "storage/config_database.h"
#include "toolkit/core/m_dialog.h"

namespace QxUI {
class QxListBox;
}

namespace qx {

class QxKBRulesDlg : public QxUI::MDialog {
public:
    // Menus the dialog opens post these to it, with the chosen row's id in lParam.
    static constexpr UINT kMessageRunningProgram = WM_APP + 0x61;
    static constexpr UINT kMessageRuleProfile = WM_APP + 0x62;

    // database: the current model's open store, which outlives the dialog. showMessage shows a
    // short message owned by the dialog.
    QxKBRulesDlg(ConfigDatabase& database, std::function<void(HWND, const std::wstring&)> showMessage);
    ~QxKBRulesDlg() override;
    QxKBRulesDlg(const QxKBRulesDlg&) = delete;
    QxKBRulesDlg& operator=(const QxKBRulesDlg&) = delete;

    const wchar_t* GetWindowClassName() const override { return L"QxKBRulesDlg"; }
    BOOL OnInitDialog() override;
    void InitUI(QxUI::CRect client) override;
    void UISize(QxUI::CRect client) override;
    LRESULT OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // 850 x 475, owned by owner and centred on it; NULL when the window could not be made.
    HWND CreateRulesWindow(HWND owner);

    // Stores the typed rule with the chosen profile; a refused one is explained in a message.
    bool AddTypedRule();

private:
    void FillRules();
    void OpenRunningPrograms();
    void OpenRuleProfileMenu();
    int ChosenProfile();
    std::wstring FieldText(UINT id);
    void SetFieldText(UINT id, const std::wstring& text);
    void Tell(int textId);

    ConfigDatabase& database_;
    std::function<void(HWND, const std::wstring&)> showMessage_;
    std::vector<ProfileRuleRow> rules_;
    // The names the running-programs menu offered, by row id - 1.
    std::vector<std::wstring> running_;
};

// The main window's call: runs the dialog modally over owner.
void RunProfileRulesDialog(HWND owner, ConfigDatabase& database,
                           std::function<void(HWND, const std::wstring&)> showMessage);

// The programs with a visible, titled top-level window, other than this one and the shell's
// desktop and taskbar, by file name without repeats, in the order of their windows from the top.
std::vector<std::wstring> RunningProgramNames();

}  // namespace qx
