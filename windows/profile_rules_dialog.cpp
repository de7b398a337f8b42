/*
 * Runs the modal card dialog in which profile rules are listed, added, given another profile and
 * removed, each change going straight to the ConfigDatabase. InitUI creates the controls at empty
 * rectangles, and UISize places them from kPlacements. OnInitDialog then loads rules_ and the
 * list, whose rows match rules_ index for index, so a selected row number picks its rule. The
 * running-programs menu and the profile menu run through RunPopupMenu and answer with
 * kMessageRunningProgram or kMessageRuleProfile. OnWindowMessage checks each answer against
 * running_ or rules_ before acting. Refusals and failed stores are shown through the showMessage
 * callback.
 */
#include "windows/profile_rules_dialog.h"

#include <algorithm>
#include <cwctype>

#include "app/profile_rules.h"
#include "resources/ui_texts.h"
#include "toolkit/controls/c_radio_button.h"
#include "toolkit/controls/m_edit.h"
#include "toolkit/controls/m_text.h"
#include "toolkit/controls/new_button.h"
#include "toolkit/controls/qx_list_box.h"
#include "toolkit/core/ui_notify.h"
#include "windows/card_dialog_look.h"
#include "windows/focused_program.h"
#include "windows/popup_menu.h"

namespace qx {
namespace {

using QxUI::CRect;

constexpr UINT kBackground = 31;
constexpr UINT kHeading = 32;
constexpr UINT kClose = 33;
constexpr UINT kProgram = 34;
constexpr UINT kRuleList = 35;
constexpr UINT kHandNote = 36;
constexpr UINT kTitleHeading = 37;
constexpr UINT kTitle = 38;
constexpr UINT kRunning = 39;
constexpr UINT kProfileHeading = 40;
constexpr UINT kFirstProfileChoice = 41;  // profiles A-D: 41-44
constexpr UINT kAdd = 51;

// The profiles a rule can be given here are the profile menu's.
constexpr int kChoosableProfiles = 4;
// The list's row buttons, as the list reports them.
constexpr LPARAM kRowDelete = 100;
constexpr LPARAM kRowEdit = 200;

// More than this many running programs would make a menu taller than the screen allows.
constexpr size_t kMostRunningShown = 14;

// Ids passed to GetUIText for this dialog's texts. Profile names come from texts 31 to 34 instead,
// reached as 30 + profile.
constexpr int kTextHeading = 541;
constexpr int kTextProgramTip = 542;
constexpr int kTextTitleHeading = 543;
constexpr int kTextTitleTip = 544;
constexpr int kTextRunning = 545;
constexpr int kTextProfileHeading = 546;
constexpr int kTextAdd = 547;
constexpr int kTextHandNote = 548;
constexpr int kTextNoProgram = 549;
constexpr int kTextBadProgram = 550;
constexpr int kTextBadTitle = 551;
constexpr int kTextNotStored = 552;
constexpr int kTextNoneRunning = 553;

const Gdiplus::Color kDarkText(kCardDarkText);
constexpr Gdiplus::ARGB kTitleBarText = 0xFFFFFFFF;

// Where each control sits on the card, the close button aside.
constexpr CardPlacement kPlacements[] = {
    {kHeading, 180, 18, 700, 46},
    {kProgram, 45, 80, 332, 127},
    {kRuleList, 46, 140, 371, 350},
    {kHandNote, 46, 360, 420, 396},
    {kTitleHeading, 390, 95, 590, 131},
    {kTitle, 405, 150, 575, 180},
    {kRunning, 405, 205, 575, 241},
    {kProfileHeading, 600, 95, 820, 131},
    {kFirstProfileChoice, 630, 142, 800, 170},
    {kFirstProfileChoice + 1, 630, 170, 800, 198},
    {kFirstProfileChoice + 2, 630, 198, 800, 226},
    {kFirstProfileChoice + 3, 630, 226, 800, 254},
    {kAdd, 340, 428, 520, 464},
};

// Strips leading and trailing white space as iswspace sees it: L"  a b " gives L"a b". For an
// all-blank text the forward search ends at end() and the backward one at begin(), so first is not
// before last and the result is empty.
std::wstring Trimmed(const std::wstring& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), iswspace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), iswspace).base();
    return first < last ? std::wstring(first, last) : std::wstring();
}

// One list row: the program, then the title in curly quotes when there is one, then an arrow and
// the profile's name. Profile 2, for example, shows text 32.
std::wstring RuleLine(const ProfileRuleRow& rule) {
    std::wstring line = rule.program;
    if (!rule.title.empty()) line += L"  \u201C" + rule.title + L"\u201D";
    return line + L"  \u2192  " + GetUIText(30 + rule.profile);
}

// The fields draw with GDI: a font whose Chinese Windows has (and whose fallback chain Wine's
// prefixes map), so typed names and the Chinese hints show in either language.
void UseFieldFont(QxUI::MEdit* edit) { edit->SetEditFont(L"Microsoft YaHei", edit->GetFontWidth(), FALSE, FALSE, FALSE); }

// Gives a field the shared font, the frame image, a length limit, the tip text and the colours. A
// null field, as a failed cast gives, is passed over.
void SetUpField(QxUI::MEdit* edit, int limit, const std::wstring& tip) {
    if (!edit) return;
    UseFieldFont(edit);
    edit->SetImage(L"img_edit.png", 4);
    edit->SetLimitText(limit);
    edit->SetTipInfo(tip.c_str());
    edit->SetEditBKColor(0xFFFFFF);
    edit->SetTextColor(kDarkText);
}

// Both menus this dialog opens share one look: 170 wide with hover rows, widened by RunPopupMenu
// when a name needs it.
constexpr PopupMenuLook kChoiceMenu = {L"img_msgboxbkg.png", 170, true};

}  // namespace

QxKBRulesDlg::QxKBRulesDlg(ConfigDatabase& database, std::function<void(HWND, const std::wstring&)> showMessage)
    : database_(database), showMessage_(std::move(showMessage)) {
    m_roundCorner = kCardCornerDiameter;
}

QxKBRulesDlg::~QxKBRulesDlg() { DetachAndDestroy(); }

HWND QxKBRulesDlg::CreateRulesWindow(HWND owner) {
    HWND hwnd = Create(owner, L"QxKBRulesDlg", kCardStyle, 0, CRect(0, 0, kCardWidth, kCardHeight));
    // Only a created window is centred; a failed Create hands NULL back to the caller.
    if (hwnd) CenterWindow();
    return hwnd;
}

BOOL QxKBRulesDlg::OnInitDialog() {
    // The base set-up runs first. FillRules still reloads rules_ if no list control is found.
    const BOOL result = MDialog::OnInitDialog();
    FillRules();
    return result;
}

void QxKBRulesDlg::InitUI(CRect client) {
    using namespace QxUI;
    AddCardFrame(*this, kBackground, kClose);
    // Controls are created at empty rectangles; the UISize call at the end gives each its place.
    SetUpCardText(dynamic_cast<MText*>(CreateArea(L"MText", kHeading, CRect(), GetUIText(kTextHeading).c_str(), 1, 1)),
              kTitleBarText, false);
    if (auto* program = dynamic_cast<MEdit*>(CreateControl(L"MEdit", kProgram, CRect(), L"", 1, 1))) {
        UseFieldFont(program);
        program->SetLimitText(static_cast<int>(kRuleProgramMaxChars));
        program->SetTipInfo(GetUIText(kTextProgramTip).c_str());
        // The program field gets a background colour of its own, unlike the title field set up by
        // SetUpField.
        program->SetEditBKColor(0xF0E8E1);
        program->SetTextColor(kDarkText);
    }
    if (auto* list = dynamic_cast<QxListBox*>(CreateControl(L"QxListBox", kRuleList, CRect(), L"", 1, 1))) {
        list->SetDelBtnImage(L"img_btn_del.png", 1);
        list->SetEditBtnImage(L"img_btn_edit.png", 1);
        list->SetTextColor(kDarkText);
    }
    SetUpCardText(dynamic_cast<MText*>(CreateArea(L"MText", kHandNote, CRect(), GetUIText(kTextHandNote).c_str(), 1, 1)),
              kCardHeadingText, false);
    SetUpCardText(dynamic_cast<MText*>(CreateArea(L"MText", kTitleHeading, CRect(),
                                              GetUIText(kTextTitleHeading).c_str(), 1, 1)),
              kCardHeadingText, true);
    SetUpField(dynamic_cast<MEdit*>(CreateControl(L"MEdit", kTitle, CRect(), L"", 1, 1)),
               static_cast<int>(kRuleTitleMaxChars), GetUIText(kTextTitleTip));
    SetUpCardButton(dynamic_cast<NewButton*>(CreateControl(L"NewButton", kRunning, CRect(),
                                                       GetUIText(kTextRunning).c_str(), 1, 1)),
                nullptr);
    SetUpCardText(dynamic_cast<MText*>(CreateArea(L"MText", kProfileHeading, CRect(),
                                              GetUIText(kTextProfileHeading).c_str(), 1, 1)),
              kCardHeadingText, true);
    // Radio buttons 41 to 44 stand for profiles 1 to 4 and show texts 31 to 34. The first starts
    // checked, so ChosenProfile has a choice from the start.
    for (int i = 0; i < kChoosableProfiles; ++i) {
        auto* choice = dynamic_cast<CRadioButton*>(CreateControl(L"CRadioButton", kFirstProfileChoice + i, CRect(),
                                                                 GetUIText(31 + i).c_str(), 1, 1));
        if (!choice) continue;
        choice->SetImage(L"img_check_macro.png", 8);
        choice->SetTextColor(kDarkText);
        if (i == 0) choice->SetCheck(1);
    }
    SetUpCardButton(dynamic_cast<NewButton*>(CreateControl(L"NewButton", kAdd, CRect(), GetUIText(kTextAdd).c_str(), 1, 1)),
                nullptr);
    UISize(client);
}

void QxKBRulesDlg::UISize(CRect client) { PlaceCardControls(*this, client, kBackground, kClose, kPlacements); }

// Every list notification returns 1. A press on a row's edit button, or a double click, opens the
// profile menu for the selected rule; a press on its delete button removes that rule. Other
// controls count only when clicked.
LRESULT QxKBRulesDlg::OnMessage(UINT id, UINT code, UINT, LPARAM lParam) {
    if (id == kRuleList) {
        if ((code == QxUI::NOTIFY_PRESS && lParam == kRowEdit) || code == QxUI::NOTIFY_DBLCLK) {
            OpenRuleProfileMenu();
        } else if (code == QxUI::NOTIFY_PRESS && lParam == kRowDelete) {
            auto* list = dynamic_cast<QxUI::QxListBox*>(GetControl(kRuleList));
            // A row acts only while it lies within rules_, which the list mirrors. No selection
            // (-1) or an out-of-range row does nothing.
            const int row = list ? list->GetCurSel() : -1;
            if (row >= 0 && row < static_cast<int>(rules_.size())) {
                if (!database_.RemoveProfileRule(rules_[row].ruleId)) Tell(kTextNotStored);
                // The list is reloaded even when removal failed, so it shows what the database
                // holds.
                FillRules();
            }
        }
        return 1;
    }
    if (code != QxUI::NOTIFY_CLICK) return 0;
    switch (id) {
        case kClose: DoCancel(); return 1;
        case kAdd: AddTypedRule(); return 1;
        case kRunning: OpenRunningPrograms(); return 1;
        default: return 0;
    }
}

LRESULT QxKBRulesDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMessageRunningProgram) {
        // Menu row ids start at 1, so id n names running_[n - 1]. With three programs offered,
        // lParam 3 writes the third name into the program field, while 0 or 4 is ignored.
        if (wParam == QxUI::NOTIFY_CLICK && lParam >= 1 && static_cast<size_t>(lParam) <= running_.size())
            SetFieldText(kProgram, running_[lParam - 1]);
        return 0;
    }
    if (msg == kMessageRuleProfile) {
        auto* list = dynamic_cast<QxUI::QxListBox*>(GetControl(kRuleList));
        // The answer applies to the row selected now, and only a profile from 1 to
        // kChoosableProfiles is stored.
        const int row = list ? list->GetCurSel() : -1;
        if (wParam == QxUI::NOTIFY_CLICK && row >= 0 && row < static_cast<int>(rules_.size()) && lParam >= 1 &&
            lParam <= kChoosableProfiles) {
            if (!database_.SetProfileRuleProfile(rules_[row].ruleId, static_cast<int>(lParam))) Tell(kTextNotStored);
            FillRules();
            // Refilling empties the list, so the same row number is selected again afterwards.
            if (list) list->SetCurSel(row);
        }
        return 0;
    }
    // Every other message goes to the base dialog.
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

bool QxKBRulesDlg::AddTypedRule() {
    ProfileRuleRow rule;
    // A pasted path names its program by its file name.
    rule.program = ProgramFileName(Trimmed(FieldText(kProgram)));
    rule.title = Trimmed(FieldText(kTitle));
    rule.profile = ChosenProfile();
    // CheckProfileRule's verdict picks the message shown. An empty program, a bad program and a
    // bad title each have their own text; a bad profile gets the not-stored text.
    switch (CheckProfileRule(rule)) {
        case ProfileRuleFault::None: break;
        case ProfileRuleFault::EmptyProgram: Tell(kTextNoProgram); return false;
        case ProfileRuleFault::BadProgram: Tell(kTextBadProgram); return false;
        case ProfileRuleFault::BadTitle: Tell(kTextBadTitle); return false;
        case ProfileRuleFault::BadProfile: Tell(kTextNotStored); return false;
    }
    // The same program and title again gives the existing rule the new profile.
    bool stored = false;
    // Titles compare without regard to case, and programs compare through ProgramMatches. So a
    // title "DOC" finds an existing rule with "doc" for a matching program, and that rule is given
    // the new profile instead of a second rule being added.
    const auto same = std::find_if(rules_.begin(), rules_.end(), [&](const ProfileRuleRow& r) {
        return ProgramMatches(r.program, rule.program) &&
               _wcsicmp(r.title.c_str(), rule.title.c_str()) == 0;
    });
    if (same != rules_.end()) {
        stored = database_.SetProfileRuleProfile(same->ruleId, rule.profile);
    } else {
        // AddProfileRule's result counts as stored only when it is above 0.
        stored = database_.AddProfileRule(rule) > 0;
    }
    // On failure the fields keep what was typed, and the list is not reloaded.
    if (!stored) {
        Tell(kTextNotStored);
        return false;
    }
    SetFieldText(kProgram, L"");
    SetFieldText(kTitle, L"");
    FillRules();
    return true;
}

void QxKBRulesDlg::FillRules() {
    // rules_ is cleared first, since GetProfileRules fills the vector it is given. Rows are then
    // added in rules_ order, each with its rule id as item data, which keeps row n and rules_[n]
    // the same rule.
    rules_.clear();
    database_.GetProfileRules(rules_);
    auto* list = dynamic_cast<QxUI::QxListBox*>(GetControl(kRuleList));
    if (!list) return;
    list->DeleteAllItems();
    for (const ProfileRuleRow& rule : rules_) list->AddString(RuleLine(rule).c_str(), static_cast<long>(rule.ruleId), -1);
    list->UpdateControl(TRUE);
}

void QxKBRulesDlg::OpenRunningPrograms() {
    // Only the first 14 names are kept. running_ holds exactly what the menu offers, so the menu's
    // answer maps back by id.
    running_ = RunningProgramNames();
    if (running_.size() > kMostRunningShown) running_.resize(kMostRunningShown);
    // With nothing to offer, a message is shown instead of an empty menu.
    if (running_.empty()) {
        Tell(kTextNoneRunning);
        return;
    }
    std::vector<std::pair<std::wstring, UINT>> items;
    for (size_t i = 0; i < running_.size(); ++i) items.emplace_back(running_[i], static_cast<UINT>(i + 1));
    QxUI::MControl* button = GetControl(kRunning);
    if (!button) return;
    const CRect r = button->GetRect();
    // The menu opens 2 pixels under the button, at a point converted from client to screen
    // coordinates as RunPopupMenu expects.
    POINT below{r.left, r.bottom + 2};
    ::ClientToScreen(GetSafeHwnd(), &below);
    RunPopupMenu(GetSafeHwnd(), this, below, kMessageRunningProgram, kChoiceMenu, items);
}

void QxKBRulesDlg::OpenRuleProfileMenu() {
    auto* list = dynamic_cast<QxUI::QxListBox*>(GetControl(kRuleList));
    // Without a selected rule there is nothing to give a profile, so no menu opens.
    if (!list || list->GetCurSel() < 0) return;
    std::vector<std::pair<std::wstring, UINT>> items;
    // The rows' ids are the profile numbers 1 to 4, named by texts 31 to 34 as in the list.
    for (int p = 1; p <= kChoosableProfiles; ++p) items.emplace_back(GetUIText(30 + p), static_cast<UINT>(p));
    // The menu opens at the mouse pointer, where the edit press or double click happened.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RunPopupMenu(GetSafeHwnd(), this, cursor, kMessageRuleProfile, kChoiceMenu, items);
}

// Gives the profile of the first checked radio button (1 to 4), falling back to 1 when none is
// checked or none can be found.
int QxKBRulesDlg::ChosenProfile() {
    for (int i = 0; i < kChoosableProfiles; ++i) {
        auto* choice = dynamic_cast<QxUI::CRadioButton*>(GetControl(kFirstProfileChoice + i));
        if (choice && choice->GetCheck()) return i + 1;
    }
    return 1;
}

std::wstring QxKBRulesDlg::FieldText(UINT id) { return CardFieldText(*this, id); }

// Sets the text and redraws the field; a missing or non-edit control is left alone.
void QxKBRulesDlg::SetFieldText(UINT id, const std::wstring& text) {
    if (auto* edit = dynamic_cast<QxUI::MEdit*>(GetControl(id))) {
        edit->SetControlTitle(text.c_str());
        edit->UpdateControl(TRUE);
    }
}

// Nothing is shown when no callback was given.
void QxKBRulesDlg::Tell(int textId) {
    if (showMessage_) showMessage_(GetSafeHwnd(), GetUIText(textId));
}

void RunProfileRulesDialog(HWND owner, ConfigDatabase& database,
                           std::function<void(HWND, const std::wstring&)> showMessage) {
    // The dialog lives in this call's frame, and ShowModal returns only when it closes. The
    // database reference therefore stays valid for the dialog's whole life.
    QxKBRulesDlg dialog(database, std::move(showMessage));
    if (!dialog.CreateRulesWindow(owner)) return;
    dialog.ShowModal(SW_SHOW);
}

namespace {
// A callback of the system's own calling convention (a lambda has the compiler's on x86).
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    // Collects every top-level window; returning TRUE keeps the enumeration going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}
}  // namespace

std::vector<std::wstring> RunningProgramNames() {
    std::vector<HWND> windows;
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<std::wstring> names;
    for (HWND window : windows) {
        if (!::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) || ::GetWindowTextLengthW(window) == 0 ||
            (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) || IsOwnWindow(window) || IsShellWindow(window))
            continue;
        // A window whose program cannot be found gives an empty name and is passed over.
        const std::wstring program = ProgramOfWindow(window).program;
        if (program.empty()) continue;
        // Names compare without regard to case, so another window of the same program adds
        // nothing, and the first spelling seen is kept. EnumWindows goes from the top of the Z
        // order, so the topmost program comes first.
        const bool known = std::any_of(names.begin(), names.end(), [&](const std::wstring& name) {
            return _wcsicmp(name.c_str(), program.c_str()) == 0;
        });
        if (!known) names.push_back(program);
    }
    return names;
}

}  // namespace qx
