/*
 * Runs the card-look macro editor as a modal dialog: it opens the model's configuration database,
 * fills in a stored macro's name, repeat fields and steps, records new steps from raw keyboard and
 * mouse input, lets the user correct them, and saves. The steps live in steps_, a MacroStepEditor
 * holding selection and undo; each change goes through Edit or OnRawInput and is shown by
 * ShowSteps, which rebuilds the list and the edit buttons. While recording_ is set, corrections,
 * editing keys and edit buttons are off. SaveMacro checks the name and capacity before writing;
 * RunMacroEditor returns whether it saved.
 */
#include "windows/macro_editor_dialog.h"

#include "app/language.h"
#include "device/device_types.h"
#include "resources/ui_texts.h"
#include "resources/win32/raw_input_win32.h"
#include "toolkit/controls/c_check_button.h"
#include "toolkit/controls/c_record_list.h"
#include "toolkit/controls/c_scroll_vertical.h"
#include "toolkit/controls/m_edit.h"
#include "toolkit/controls/m_text.h"
#include "toolkit/controls/new_button.h"
#include "device/macro_capacity.h"
#include "window_rules/macro_capacity_check.h"
#include "window_rules/macro_saving.h"
#include "windows/card_dialog_look.h"

namespace qx {
namespace {

using QxUI::CRect;

// Control ids of the card; later code finds the list, fields, check boxes and buttons again by
// these through GetControl.
constexpr UINT kBackground = 31;
constexpr UINT kClose = 33;
constexpr UINT kName = 34;
constexpr UINT kStepList = 35;
constexpr UINT kRecord = 36;
constexpr UINT kRecordOptions = 37;
constexpr UINT kRecordKeyboard = 38;
constexpr UINT kRecordMouse = 39;
constexpr UINT kRecordDelay = 40;
constexpr UINT kExecuteOptions = 41;
constexpr UINT kRepeatTimesLabel = 42;
constexpr UINT kRepeatTimes = 43;
constexpr UINT kTimesUnit = 44;
constexpr UINT kRepeatDelayLabel = 45;
constexpr UINT kRepeatDelay = 46;
constexpr UINT kMsUnit = 47;
constexpr UINT kSave = 51;
constexpr UINT kInsertDelay = 52;
constexpr UINT kDeleteSteps = 53;
constexpr UINT kMoveUp = 54;
constexpr UINT kMoveDown = 55;
constexpr UINT kUndo = 56;

// Notification codes as OnMessage receives them; buttons act only on a click, the others serve the
// step list.
constexpr UINT kNotifyPress = 1;
constexpr UINT kNotifyClick = 2;
constexpr UINT kNotifyDoubleClick = 3;
constexpr UINT kNotifyRightClick = 5;
constexpr UINT kNotifyEditClosed = 29;
// Digits of the delay editor: the recorder's cap, 31000, has five.
constexpr int kDelayDigits = 5;

constexpr int kTextRecord = 360;
constexpr int kTextStop = 361;
constexpr int kTextRecordOptions = 365;
constexpr int kTextRecordKeyboard = 366;
constexpr int kTextRecordMouse = 367;
constexpr int kTextRecordDelay = 368;
constexpr int kTextExecuteOptions = 370;
constexpr int kTextRepeatTimes = 371;
constexpr int kTextRepeatDelay = 372;
constexpr int kTextTimes = 373;
constexpr int kTextSave = 375;
constexpr int kTextInsertDelay = 562;
constexpr int kTextDelete = 563;
constexpr int kTextMoveUp = 564;
constexpr int kTextMoveDown = 565;
constexpr int kTextUndo = 566;

// The buttons that correct the steps, in a row under the option panels.
struct EditButton {
    UINT id;
    int text;
};
// Created in this order by InitUI, all without an icon; UpdateEditButtons decides which are
// enabled.
constexpr EditButton kEditButtons[] = {{kInsertDelay, kTextInsertDelay}, {kDeleteSteps, kTextDelete},
                                       {kMoveUp, kTextMoveUp}, {kMoveDown, kTextMoveDown}, {kUndo, kTextUndo}};

const wchar_t kRecordIcon[] = L"\\icon\\icon_macro_rec.png";
const wchar_t kStopIcon[] = L"\\icon\\icon_macro_stoprec.png";

// The card's dark text as a GDI+ colour, for controls that take a Color rather than an ARGB value.
const Gdiplus::Color kDarkText(kCardDarkText);

// Where each control sits on the card, the close button aside.
constexpr CardPlacement kPlacements[] = {
    {kName, 45, 80, 360, 127},
    {kStepList, 46, 140, 371, 350},
    {kRecord, 130, 360, 290, 396},
    {kRecordOptions, 390, 95, 590, 131},
    {kRecordKeyboard, 410, 150, 570, 180},
    {kRecordMouse, 410, 186, 570, 216},
    {kRecordDelay, 410, 222, 570, 252},
    {kExecuteOptions, 600, 95, 800, 131},
    {kRepeatTimesLabel, 620, 150, 710, 180},
    {kRepeatTimes, 710, 150, 760, 180},
    {kTimesUnit, 765, 150, 810, 180},
    {kRepeatDelayLabel, 620, 186, 710, 216},
    {kRepeatDelay, 710, 186, 760, 216},
    {kMsUnit, 765, 186, 810, 216},
    {kSave, 340, 428, 520, 464},
    // Widths follow the longer English titles; 6 pixels apart across the option panels' width.
    {kInsertDelay, 390, 282, 486, 314},
    {kDeleteSteps, 492, 282, 564, 314},
    {kMoveUp, 570, 282, 652, 314},
    {kMoveDown, 658, 282, 752, 314},
    {kUndo, 758, 282, 820, 314},
};

// Every recording option starts checked; a null control, as a failed dynamic_cast gives, is passed
// over.
void SetUpCheck(QxUI::CCheckButton* check) {
    if (!check) return;
    check->SetImage(L"img_check_macro.png", 8);
    check->SetCheck(1);
    check->SetTextColor(kDarkText);
}

// Digit-only fields that start at 1, at most limit characters long: 3 for the repeat count (up to
// 999), 5 for the repeat delay.
void SetUpRepeatField(QxUI::MEdit* edit, int limit) {
    if (!edit) return;
    edit->SetImage(L"img_edit.png", 4);
    edit->SetLimitText(limit);
    edit->SetNumberOnly(TRUE);
    edit->SetEditText(L"1");
    edit->SetEditBKColor(0xFFFFFF);
}

}  // namespace

QxKBMacroDlg::QxKBMacroDlg(int macroId, int deviceType, std::wstring dataDirectory, MacroEditorHooks hooks)
    : macroId_(macroId), deviceType_(deviceType), dataDirectory_(std::move(dataDirectory)), hooks_(std::move(hooks)) {
    // Rounds the window's corners with the card's diameter, set before any window exists.
    m_roundCorner = kCardCornerDiameter;
}

QxKBMacroDlg::~QxKBMacroDlg() {
    // The window must not call back into a half-destroyed editor.
    DetachAndDestroy();
    // OnInitDialog opens the database only for a known device type, so it may never have been open
    // here.
    if (database_.IsOpen()) database_.CloseDatabase();
}

HWND QxKBMacroDlg::CreateEditorWindow(HWND owner) {
    // The window is made at the origin at card size and then centred over its owner's screen area.
    HWND hwnd = Create(owner, L"QxKBMacroDlg", kCardStyle, 0, CRect(0, 0, kCardWidth, kCardHeight));
    if (hwnd) CenterWindow();
    return hwnd;
}

BOOL QxKBMacroDlg::OnInitDialog() {
    const BOOL result = MDialog::OnInitDialog();
    // Without a known device type no database is opened, and SaveMacro then skips the capacity
    // check.
    if (FindDeviceType(deviceType_) != nullptr) database_.OpenForModel(dataDirectory_, ModelNameOf(deviceType_));
    // Only a positive id names a stored macro; 0 leaves the editor empty for a new one.
    if (macroId_ > 0) LoadMacro(macroId_);
    return result;
}

// Controls are made with empty rectangles and placed together by UISize at the end; a WM_SIZE
// arriving during creation finds some not made yet, and those are passed over.
void QxKBMacroDlg::InitUI(CRect client) {
    using namespace QxUI;
    AddCardFrame(*this, kBackground, kClose);
    if (auto* name = dynamic_cast<MEdit*>(CreateControl(L"MEdit", kName, CRect(), L"", 1, 1))) {
        name->SetLimitText(120);
        name->SetEditBKColor(0xF0E8E1);
        name->SetTextColor(kDarkText);
    }
    if (auto* list = dynamic_cast<CRecordList*>(CreateControl(L"CRecordList", kStepList, CRect(), L"", 1, 1))) {
        list->SetTextColor(kDarkText);
        // Delays are changed in place (double click or Enter).
        list->EnableShowEdit(1);
        list->SetEditLimit(kDelayDigits);
    }
    SetUpCardButton(dynamic_cast<NewButton*>(CreateControl(L"NewButton", kRecord, CRect(),
                                                          GetUIText(kTextRecord).c_str(), 1, 1)),
                   kRecordIcon);
    SetUpCardText(dynamic_cast<MText*>(CreateArea(L"MText", kRecordOptions, CRect(),
                                              GetUIText(kTextRecordOptions).c_str(), 1, 1)),
              kCardHeadingText, true);
    for (auto [id, text] : {std::pair{kRecordKeyboard, kTextRecordKeyboard}, std::pair{kRecordMouse, kTextRecordMouse},
                            std::pair{kRecordDelay, kTextRecordDelay}})
        SetUpCheck(dynamic_cast<CCheckButton*>(CreateControl(L"CCheckButton", id, CRect(), GetUIText(text).c_str(), 1, 1)));
    SetUpCardText(dynamic_cast<MText*>(CreateArea(L"MText", kExecuteOptions, CRect(),
                                              GetUIText(kTextExecuteOptions).c_str(), 1, 1)),
              kCardHeadingText, true);
    // The texts are held in the pairs, so each c_str stays valid through its CreateArea call; the
    // ms unit is a fixed text, not translated.
    for (auto [id, text] : {std::pair{kRepeatTimesLabel, GetUIText(kTextRepeatTimes)},
                            std::pair{kTimesUnit, GetUIText(kTextTimes)},
                            std::pair{kRepeatDelayLabel, GetUIText(kTextRepeatDelay)},
                            std::pair{kMsUnit, std::wstring(L"MS")}})
        SetUpCardText(dynamic_cast<MText*>(CreateArea(L"MText", id, CRect(), text.c_str(), 1, 1)), kCardDarkText, false);
    SetUpRepeatField(dynamic_cast<MEdit*>(CreateControl(L"MEdit", kRepeatTimes, CRect(), L"", 1, 1)), 3);
    SetUpRepeatField(dynamic_cast<MEdit*>(CreateControl(L"MEdit", kRepeatDelay, CRect(), L"", 1, 1)), 5);
    SetUpCardButton(dynamic_cast<NewButton*>(CreateControl(L"NewButton", kSave, CRect(),
                                                          GetUIText(kTextSave).c_str(), 1, 1)),
                   L"\\icon\\icon_macro_save.png");
    for (const EditButton& b : kEditButtons)
        SetUpCardButton(dynamic_cast<NewButton*>(CreateControl(L"NewButton", b.id, CRect(), GetUIText(b.text).c_str(), 1, 1)),
                       nullptr);
    // Sets the edit buttons from the step editor's state: with nothing selected only Insert delay
    // can be enabled.
    UpdateEditButtons();
    UISize(client);
}

// Called on each resize as well as from InitUI; no entry of kPlacements is negative, so every
// position is fixed from the top left.
void QxKBMacroDlg::UISize(CRect client) { PlaceCardControls(*this, client, kBackground, kClose, kPlacements); }

LRESULT QxKBMacroDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Raw input is read first and does not stop the default handling; a key OnEditKey takes ends
    // the message with 0.
    if (msg == WM_INPUT) OnRawInput(reinterpret_cast<HRAWINPUT>(lParam));
    if (msg == WM_KEYDOWN && OnEditKey(static_cast<UINT>(wParam))) return 0;
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

LRESULT QxKBMacroDlg::OnMessage(UINT id, UINT code, UINT, LPARAM lParam) {
    // Every step-list notification goes to OnStepListMessage whatever its code; other controls act
    // only on a click.
    if (id == kStepList) {
        OnStepListMessage(code, lParam);
        return 0;
    }
    if (code != kNotifyClick) return 0;
    switch (id) {
    case kClose: DoCancel(); return 1;
    case kRecord: ToggleRecording(); return 1;
    case kSave: SaveMacro(); return 1;
    // Each correction goes through Edit, which ignores it while recording and redraws only when
    // the editor reports a change.
    case kInsertDelay: Edit(&MacroStepEditor::InsertDelay); return 1;
    case kDeleteSteps: Edit(&MacroStepEditor::DeleteSelection); return 1;
    case kMoveUp: Edit([](MacroStepEditor& e) { return e.MoveSelection(-1); }); return 1;
    case kMoveDown: Edit([](MacroStepEditor& e) { return e.MoveSelection(1); }); return 1;
    case kUndo: Edit(&MacroStepEditor::Undo); return 1;
    default: return 1;
    }
}

void QxKBMacroDlg::OnStepListMessage(UINT code, LPARAM lParam) {
    switch (code) {
    // A press first takes the list's new selection, so the edit buttons follow it before the focus
    // moves.
    case kNotifyPress:
        TakeListSelection();
        // The editing keys come to this window, not to a field typed in before.
        if (::GetFocus() != GetSafeHwnd()) ::SetFocus(GetSafeHwnd());
        break;
    case kNotifyDoubleClick:
    case kNotifyRightClick: TakeListSelection(); break;
    // The in-place editor closed on row lParam; its text goes to the step editor, which may accept
    // or refuse it as the delay.
    case kNotifyEditClosed: {
        auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList));
        if (!list) break;
        const int row = static_cast<int>(lParam);
        const QxUI::CString typed = list->GetItemText(row);
        steps_.SetDelay(row, std::wstring(typed.GetString(), static_cast<std::size_t>(typed.GetLength())));
        // Also a refused edit is shown again: the row shows the step as it is.
        ShowSteps(row);
        break;
    }
    default: break;
    }
}

// The list's selected rows, first to last, become the editor's selection and the edit buttons
// follow; -1 is passed on when the list leaves them unset.
void QxKBMacroDlg::TakeListSelection() {
    auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList));
    if (!list) return;
    int first = -1, last = -1;
    list->GetSelRange(first, last);
    steps_.Select(first, last);
    UpdateEditButtons();
}

bool QxKBMacroDlg::OnEditKey(UINT vk) {
    if (recording_) return false;   // keys are being recorded, not used
    // GetKeyState reports the modifier state as of the message being handled, with the high bit
    // set while the key is down.
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (vk) {
    case VK_DELETE: Edit(&MacroStepEditor::DeleteSelection); return true;
    case VK_INSERT: Edit(&MacroStepEditor::InsertDelay); return true;
    case 'Z':
        if (!ctrl) return false;
        Edit(&MacroStepEditor::Undo);
        return true;
    case VK_UP:
    case VK_DOWN: {
        // Ctrl with an arrow moves the selected steps; a plain arrow moves the current row, and
        // Shift extends the selection from its anchor.
        const int direction = vk == VK_UP ? -1 : 1;
        if (ctrl)
            Edit([direction](MacroStepEditor& e) { return e.MoveSelection(direction); });
        else
            MoveCursor(direction, shift);
        return true;
    }
    case VK_RETURN: {
        const StepRange selected = steps_.Selection();
        auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList));
        // Enter opens the in-place editor only when exactly one step is selected; with none or
        // several it is still consumed.
        if (list && !selected.Empty() && selected.first == selected.last) list->EditItem(selected.first);
        return true;
    }
    default: return false;
    }
}

// The anchor is the selection's end away from the current row. Example: rows 2 to 5 selected,
// current row 5; Shift+Up gives current 4 and selection 2 to 4, plain Up gives 4 to 4. With
// nothing selected, Up starts at the last row and Down at the first.
void QxKBMacroDlg::MoveCursor(int direction, bool extend) {
    auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList));
    const int count = static_cast<int>(steps_.Steps().size());
    if (!list || count == 0) return;
    int first = -1, last = -1;
    const bool any = list->GetSelRange(first, last);
    const int anchor = any ? (list->GetCurSel() == first ? last : first) : -1;
    const int current = any ? list->GetCurSel() + direction : (direction < 0 ? count - 1 : 0);
    // Moving past the first or last row does nothing and keeps the selection.
    if (current < 0 || current >= count) return;
    list->SetSelRange(extend && any ? anchor : current, current);
    list->EnsureVisible(current);
    TakeListSelection();
}

void QxKBMacroDlg::Edit(const std::function<bool(MacroStepEditor&)>& edit) {
    if (recording_) return;
    // Only a change the editor reports is redrawn; -1 scrolls to the selection's last row.
    if (edit(steps_)) ShowSteps(-1);
}

void QxKBMacroDlg::UpdateEditButtons() {
    const bool selected = !steps_.Selection().Empty();
    // Insert delay needs no selection, delete and the moves need one, undo needs history; during
    // recording every one is off.
    const std::pair<UINT, bool> states[] = {{kInsertDelay, true},   {kDeleteSteps, selected}, {kMoveUp, selected},
                                            {kMoveDown, selected}, {kUndo, steps_.CanUndo()}};
    for (const auto& [id, on] : states)
        if (QxUI::MControl* button = GetControl(id)) {
            const BOOL enabled = on && !recording_ ? TRUE : FALSE;
            if (button->IsEnabled() != enabled) {
                button->SetEnabled(enabled);
                button->UpdateControl(TRUE);
            }
        }
}

void QxKBMacroDlg::LoadMacro(int macroId) {
    auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList));
    // When the macro row is not found, the name and repeat fields keep their contents, yet the
    // steps still come from GetMacroRecords.
    if (list) list->DeleteAllItems();
    MacroRow macro;
    if (database_.GetMacro(macroId, macro)) {
        if (auto* name = GetControl(kName)) static_cast<QxUI::MEdit*>(name)->SetControlTitle(macro.name.c_str());
        if (auto* times = GetControl(kRepeatTimes))
            static_cast<QxUI::MEdit*>(times)->SetControlTitle(std::to_wstring(macro.playTimes).c_str());
        if (auto* delay = GetControl(kRepeatDelay))
            static_cast<QxUI::MEdit*>(delay)->SetControlTitle(std::to_wstring(macro.delayTime).c_str());
    }
    std::vector<MacroRecordRow> steps;
    database_.GetMacroRecords(macroId, steps);
    steps_.Load(std::move(steps));
    ShowSteps(-1);
}

// visible is the row to scroll into view; -1 means the selection's last row.
void QxKBMacroDlg::ShowSteps(int visible) {
    auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList));
    if (list) {
        // Every line again: an edit renumbers all lines after it.
        list->DeleteAllItems();
        const std::vector<MacroRecordRow>& steps = steps_.Steps();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::wstring line = StepLine(static_cast<int>(i) + 1, steps[i]);
            list->AddString(line.c_str(), static_cast<long>(i), StepIconKind(steps[i]));
            if (steps[i].type == kMacroStepDelay) list->SetItemEditText(static_cast<int>(i), steps[i].desc.c_str());
        }
        const StepRange selected = steps_.Selection();
        list->SetSelRange(selected.first, selected.last);
        list->EnsureVisible(visible >= 0 ? visible : selected.last);
        list->UpdateControl(TRUE);
    }
    UpdateEditButtons();
}

void QxKBMacroDlg::ToggleRecording() {
    if (recording_) {
        StopRecording();
        return;
    }
    RecordOptions options;
    // A check box that cannot be found counts as checked, the same state SetUpCheck gives at the
    // start.
    auto checked = [this](UINT id) {
        auto* check = dynamic_cast<QxUI::CCheckButton*>(GetControl(id));
        return check == nullptr || check->GetCheck() != 0;
    };
    options.keyboard = checked(kRecordKeyboard);
    options.mouse = checked(kRecordMouse);
    options.delay = checked(kRecordDelay);
    SetRecordButton(kTextStop, kStopIcon);
    // Steps are not corrected while new ones come in; an open delay edit ends first.
    if (auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList))) list->EnableShowEdit(0);
    // With steps selected the new ones go in after them; without, they replace every step.
    steps_.BeginRecording();
    // OnRawInput compares the recorder's step count before and after each event to find the steps
    // it added.
    recorder_.Start(options);
    recording_ = true;
    ShowSteps(-1);
    // A registration that fails once is tried once more.
    if (!RegisterRawInput()) RegisterRawInput();
}

void QxKBMacroDlg::StopRecording() {
    // The registration stays: events that come while not recording are ignored.
    recording_ = false;
    SetRecordButton(kTextRecord, kRecordIcon);
    if (auto* list = dynamic_cast<QxUI::CRecordList*>(GetControl(kStepList))) list->EnableShowEdit(1);
    UpdateEditButtons();
}

void QxKBMacroDlg::SetRecordButton(int textId, const wchar_t* icon) {
    auto* button = dynamic_cast<QxUI::NewButton*>(GetControl(kRecord));
    if (!button) return;
    button->SetIconImage(icon, 1);
    button->SetControlTitle(GetUIText(textId).c_str());
    button->UpdateControl(TRUE);
}

// Usage page 1 is generic desktop (2 mouse, 6 keyboard); RIDEV_INPUTSINK sends WM_INPUT to this
// window even when another window is in front, so input given to other programs is recorded too.
bool QxKBMacroDlg::RegisterRawInput() {
    RAWINPUTDEVICE devices[2] = {};
    devices[0].usUsagePage = 1;
    devices[0].usUsage = 2;  // mouse
    devices[0].dwFlags = RIDEV_INPUTSINK;
    devices[0].hwndTarget = GetSafeHwnd();
    devices[1] = devices[0];
    devices[1].usUsage = 6;  // keyboard
    return RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE)) != FALSE;
}

// Timestamps for the recorder: the hook's clock when one is given, otherwise the system tick count
// in milliseconds.
uint32_t QxKBMacroDlg::Now() const { return hooks_.clock ? hooks_.clock() : GetTickCount(); }

void QxKBMacroDlg::OnRawInput(HRAWINPUT input) {
    if (!recording_) return;
    RawInputEvent event;
    if (!DecodeRawInput(input, event)) return;
    // For mouse events this notes whether the pointer, in screen coordinates, lies on the record
    // button, which shows Stop while recording; the recorder receives it as onStopButton.
    bool onStopButton = false;
    if (event.kind == kRawKindMouse) {
        if (QxUI::MControl* button = GetControl(kRecord)) {
            RECT box = button->GetRect();
            ClientToScreen(&box);
            POINT cursor{};
            onStopButton = GetCursorPos(&cursor) && PtInRect(&box, cursor);
        }
    }
    const std::size_t before = recorder_.Steps().size();
    // A zero result means no step came of the event; otherwise the steps past the earlier count go
    // to the step editor. Example: 7 steps before and 9 after, so steps 8 and 9 are added.
    if (recorder_.OnEvent(event, Now(), onStopButton) == 0) return;
    const std::vector<MacroRecordRow>& recorded = recorder_.Steps();
    steps_.AddRecorded(std::vector<MacroRecordRow>(recorded.begin() + static_cast<std::ptrdiff_t>(before), recorded.end()));
    // The newest step stays in sight while the recording grows past the list's height.
    ShowSteps(steps_.LastRecorded());
}

// Without a showMessage hook a plain message box titled with the Save text is used.
void QxKBMacroDlg::ShowMessage(const std::wstring& text) {
    if (hooks_.showMessage) {
        hooks_.showMessage(GetSafeHwnd(), text);
    } else {
        MessageBoxW(GetSafeHwnd(), text.c_str(), GetUIText(kTextSave).c_str(), MB_OK);
    }
}

std::wstring QxKBMacroDlg::FieldText(UINT id) { return CardFieldText(*this, id); }

bool QxKBMacroDlg::SaveMacro() {
    // Saving during a recording first stops it, so the saved steps are those recorded so far.
    if (recording_) StopRecording();
    MacroToSave macro;
    macro.name = FieldText(kName);
    // An empty name refuses the save with a message in the current language; nothing is written.
    if (macro.name.empty()) {
        ShowMessage(EmptyMacroNameMessage(CurrentLanguage()));
        return false;
    }
    macro.steps = steps_.Steps();
    // Stored and then left out of the upload (or cut) it would be lost on the keyboard unnoticed.
    if (database_.IsOpen()) {
        // The library as it would stand after this save is checked against the device type's
        // capacity; any result but Fits refuses the save with a message.
        const MacroCapacity room =
            CheckMacroLibrary(deviceType_, LibraryAfterSave(ReadStoredLibrary(database_), macroId_, macro.steps));
        if (room != MacroCapacity::Fits) {
            ShowMessage(MacroCapacityMessage(room, deviceType_, CurrentLanguage()));
            return false;
        }
    }
    macro.playTimes = PlayTimesFromField(FieldText(kRepeatTimes));
    macro.delayTime = RepeatFieldValue(FieldText(kRepeatDelay));
    qx::SaveMacro(database_, macroId_, macro);
    // The upload hook runs after each successful write, and saved_ makes RunMacroEditor report
    // true.
    if (hooks_.uploadLibrary) hooks_.uploadLibrary();
    saved_ = true;
    return true;
}

bool RunMacroEditor(HWND owner, int macroId, int deviceType, const std::wstring& dataDirectory,
                    MacroEditorHooks hooks) {
    QxKBMacroDlg editor(macroId, deviceType, dataDirectory, std::move(hooks));
    if (!editor.CreateEditorWindow(owner)) return false;
    // Blocks until the dialog ends; the editor, and with it its database, closes as it leaves
    // scope.
    editor.ShowModal(5);  // SW_SHOW
    return editor.IsSaved();
}

}  // namespace qx
