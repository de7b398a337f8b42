// The macro editor of the real program under Wine on a simulated type-3 keyboard (the family that
// keeps a macro library), opened the ways a user opens it: recording typed keys, a click and
// pauses, saving, assigning the macro to a key through the macro choice dialog, editing and
// recording it again, and the repeat field's limits. Checked through the wire log, the database
// and the key tip.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/feature_reports.h"
#include "resources/ui_texts.h"
#include "tests/app/win32/support/program_keys.h"
#include "window_rules/key_menu_rules.h"
#include "window_rules/macro_editing.h"
#include "window_rules/macro_recording.h"

namespace qx {
namespace {

using namespace e2e;

// Client points of the editor (850 x 475) and of the main window's macro panel.
constexpr POINT kName{200, 103};
constexpr POINT kStepList{200, 330};
constexpr RECT kStepRows{46, 140, 371, 350};   // rows of 30 from the top while scrolled up
constexpr POINT kInsertDelay{438, 298};
constexpr POINT kMoveUp{611, 298};
constexpr RECT kRecordButton{130, 360, 290, 396};
constexpr POINT kRecord{210, 378};
constexpr POINT kRepeatTimes{735, 165};
constexpr POINT kSave{430, 446};
constexpr POINT kClose{815, 30};
constexpr POINT kCreateMacro{920, 664};
constexpr POINT kFirstMacroRow{900, 505};
constexpr int kMacroRow = 2;   // "Macro" in the key menu

struct TypeValue {
    int type;
    int value;
    bool operator==(const TypeValue& o) const { return type == o.type && value == o.value; }
};
void PrintTo(const TypeValue& s, std::ostream* os) { *os << "{" << s.type << ", " << s.value << "}"; }

class KeyMacrosTest : public KeyFunctionProgramTest {
protected:
    HWND WaitForEditor() {
        editor_ = WaitForWindow(nullptr, L"QxKBMacroDlg");
        return editor_;
    }
    bool EditorClick(POINT p) { return qxtest::ClickAt(editor_, p.x, p.y); }
    std::vector<uint32_t> RecordButtonPixels() {
        POINT a{kRecordButton.left, kRecordButton.top}, b{kRecordButton.right, kRecordButton.bottom};
        ClientToScreen(editor_, &a);
        ClientToScreen(editor_, &b);
        return ScreenPixels(RECT{a.x, a.y, b.x, b.y});
    }
    // The button's picture once it stopped changing (two looks a moment apart agree).
    bool SettledButton(uint64_t& hash, uint64_t unlike) {
        return WaitForSteadyPicture([&] { return PixelHash(RecordButtonPixels()); }, 60, hash, unlike);
    }
    // Clicks Record (or Stop) and waits until the button shows the other state. The pointer comes
    // from elsewhere and rests on the button first, so after the click only the new title and
    // icon can change its picture.
    void ToggleRecording() {
        uint64_t away = 0, resting = 0, toggled = 0;
        ASSERT_TRUE(SettledButton(away, 0));
        ASSERT_TRUE(qxtest::MoveTo(editor_, kRecord.x, kRecord.y));
        ASSERT_TRUE(SettledButton(resting, away)) << "no hover look";
        ASSERT_TRUE(EditorClick(kRecord));
        ASSERT_TRUE(SettledButton(toggled, resting)) << "the record button did not change";
        ASSERT_TRUE(qxtest::MoveTo(editor_, kStepList.x, kStepList.y));
    }
    // The edit window the editor opens over one of its fields.
    HWND OpenField(POINT p) {
        if (!EditorClick(p)) return nullptr;
        HWND field = nullptr;
        WaitFor([&] {
            RECT r;
            POINT pointer{p.x, p.y};
            ClientToScreen(editor_, &pointer);
            for (HWND w : Windows(L"PnEditWindow"))
                if (GetWindowRect(w, &r) && PtInRect(&r, pointer)) field = w;
            if (!field) {
                HWND child = FindWindowExW(editor_, nullptr, L"PnEditWindow", nullptr);
                for (; child; child = FindWindowExW(editor_, child, L"PnEditWindow", nullptr))
                    if (IsWindowVisible(child) && GetWindowRect(child, &r) && PtInRect(&r, pointer)) field = child;
            }
            return field != nullptr;
        });
        return field;
    }
    void TypeIntoField(POINT p, const char* text) {
        HWND field = OpenField(p);
        ASSERT_NE(field, nullptr) << "the field did not open";
        ASSERT_TRUE(qxtest::RunXdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
        if (*text) ASSERT_TRUE(qxtest::TypeText(text));
        const std::wstring wanted(text, text + strlen(text));
        ASSERT_TRUE(WaitFor([&] { return WindowText(field) == wanted; })) << text;
    }
    // Saves and waits for the library upload it makes.
    void SaveAndWaitForUpload(const std::function<bool()>& stored) {
        const size_t before = WireLines().size();
        ASSERT_TRUE(EditorClick(kSave));
        ASSERT_TRUE(WaitFor(stored)) << "the save did not reach the database";
        std::vector<MacroSteps> library;
        for (const MacroRow& macro : StoredMacros(3)) library.push_back({macro, StoredSteps(3, macro.macroId)});
        const std::optional<std::vector<uint8_t>> frame = BuildFeatureMacroFrame(library);
        ASSERT_TRUE(frame.has_value());
        EXPECT_TRUE(WaitForReports(before, FeatureFrameReports(*frame))) << "the library upload";
    }
    void CloseEditor() {
        ASSERT_TRUE(EditorClick(kClose));
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(editor_); }));
    }
    // A point of step row `row` clear of its text, the list scrolled to its top.
    static POINT StepRow(int row) { return {kStepRows.left + 250, kStepRows.top + 30 * row + 15}; }
    // Scrolls the step list to its first row.
    void ScrollStepsUp() {
        ASSERT_TRUE(qxtest::MoveTo(editor_, kStepList.x, kStepList.y));
        ASSERT_TRUE(qxtest::Wheel(10));
    }
    // The in-place delay editor once it is open over row `row`, focused.
    HWND DelayEditorOver(int row) {
        HWND found = nullptr;
        POINT at{kStepRows.right - 30, StepRow(row).y};
        ClientToScreen(editor_, &at);
        WaitFor([&] {
            for (HWND w = FindWindowExW(editor_, nullptr, L"PnEditWindow", nullptr); w;
                 w = FindWindowExW(editor_, w, L"PnEditWindow", nullptr)) {
                RECT r;
                if (IsWindowVisible(w) && GetWindowRect(w, &r) && PtInRect(&r, at)) found = w;
            }
            return found != nullptr;
        });
        return found;
    }
    // Saves and checks that the macro holds exactly `steps` and that the upload on the wire is
    // the encoder's frame of the library with these steps.
    void SaveAndExpect(int macroId, const std::vector<MacroRecordRow>& steps) {
        const size_t before = WireLines().size();
        const std::vector<TypeValue> wanted = TypesAndValues(steps, true);
        ASSERT_TRUE(EditorClick(kSave));
        ASSERT_TRUE(WaitFor([&] { return TypesAndValues(StoredSteps(3, macroId), true) == wanted; }))
            << "stored: " << testing::PrintToString(TypesAndValues(StoredSteps(3, macroId), true));
        std::vector<MacroSteps> library;
        for (const MacroRow& macro : StoredMacros(3))
            library.push_back({macro, macro.macroId == macroId ? steps : StoredSteps(3, macro.macroId)});
        const std::optional<std::vector<uint8_t>> frame = BuildFeatureMacroFrame(library);
        ASSERT_TRUE(frame.has_value());
        EXPECT_TRUE(WaitForReports(before, FeatureFrameReports(*frame))) << "the library upload";
    }
    static std::vector<TypeValue> TypesAndValues(const std::vector<MacroRecordRow>& steps, bool delays) {
        std::vector<TypeValue> out;
        for (const MacroRecordRow& s : steps) out.push_back({s.type, s.value});
        return delays ? out : TypesAndValues(steps);
    }
    static std::vector<TypeValue> TypesAndValues(const std::vector<MacroRecordRow>& steps) {
        std::vector<TypeValue> out;
        for (const MacroRecordRow& s : steps) out.push_back({s.type, s.type == kMacroStepDelay ? -1 : s.value});
        return out;
    }

    HWND editor_ = nullptr;
};

TEST_F(KeyMacrosTest, RecordedMacroIsStoredUploadedAssignedAndRecordedAgain) {
    StartType(3);
    Click(kCreateMacro.x, kCreateMacro.y);
    ASSERT_NE(WaitForEditor(), nullptr);

    ToggleRecording();
    ASSERT_TRUE(qxtest::MoveTo(editor_, kStepList.x, kStepList.y));
    ASSERT_TRUE(qxtest::KeyPress("a"));
    // The user pauses longer than a step can wait: the input itself is this pause.
    Sleep(kMaxRecordedDelayMs + 1500);
    ASSERT_TRUE(qxtest::KeyPress("b"));
    ASSERT_TRUE(qxtest::ClickAt(editor_, kStepList.x, kStepList.y));
    ToggleRecording();   // the Stop press is not a step
    TypeIntoField(kName, "Combo");
    SaveAndWaitForUpload([] { return !StoredMacros(3).empty(); });

    std::vector<MacroRow> macros = StoredMacros(3);
    ASSERT_EQ(macros.size(), 1u);
    const MacroRow macro = macros[0];
    EXPECT_EQ(macro.name, L"Combo");
    EXPECT_EQ(macro.playTimes, 1);
    const std::vector<MacroRecordRow> steps = StoredSteps(3, macro.macroId);
    const std::vector<TypeValue> expected = {{2, 'A'}, {1, -1}, {3, 'A'}, {1, -1}, {2, 'B'}, {1, -1},
                                             {3, 'B'}, {1, -1}, {4, 1},   {1, -1}, {5, 1},   {1, -1}};
    ASSERT_EQ(TypesAndValues(steps), expected);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].recordIndex, static_cast<int>(i));
        if (steps[i].type != kMacroStepDelay) continue;
        EXPECT_GE(steps[i].value, 0) << i;
        if (i == 3)
            EXPECT_EQ(steps[i].value, kMaxRecordedDelayMs) << "a longer pause is stored as the cap";
        else
            EXPECT_LT(steps[i].value, kMaxRecordedDelayMs) << i;
    }
    CloseEditor();

    // Assigned to a key through the macro choice dialog, which lists the one macro.
    const ProgramKey& key = layout_.Key(L"A");
    HWND menu = OpenMenuOn(key);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PointAtRow(menu, kMacroRow));
    HWND choice = WaitForWindow(nullptr, L"MenuMacroDlg");
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(WaitFor([&] { return WindowRect(choice).bottom - WindowRect(choice).top == MacroDialogHeight(1); }));
    const size_t before = WireLines().size();
    ASSERT_TRUE(ClickPopup(choice, 60, 20));
    KeyMacroRow assigned;
    assigned.profile = 1;
    assigned.keyCode = static_cast<int>(key.code);
    assigned.macroType = 602;
    assigned.macroValue = macro.macroId;
    assigned.macroDesc = L"Combo";
    EXPECT_TRUE(WaitForReports(before, FeatureFrameReports(BuildFeatureKeyMapFrame(3, {assigned}, layout_.tables.keyIndex, {macro}))));
    ExpectConfirmation();
    const std::vector<KeyMacroRow> functions = StoredKeyFunctions(3);
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(functions[0].keyCode, assigned.keyCode);
    EXPECT_EQ(functions[0].macroType, 602);
    EXPECT_EQ(functions[0].macroValue, macro.macroId);
    EXPECT_EQ(functions[0].macroDesc, L"Combo");
    EXPECT_TRUE(TipShownOver(key));

    // Opened again from the macro list and recorded again: the new steps replace the old ones.
    ASSERT_TRUE(qxtest::DoubleClickAt(window_, kFirstMacroRow.x, kFirstMacroRow.y));
    ASSERT_NE(WaitForEditor(), nullptr);
    ToggleRecording();
    ASSERT_TRUE(qxtest::MoveTo(editor_, kStepList.x, kStepList.y));
    ASSERT_TRUE(qxtest::KeyPress("c"));
    ToggleRecording();
    SaveAndWaitForUpload([&] { return StoredSteps(3, macro.macroId).size() == 4; });
    EXPECT_EQ(TypesAndValues(StoredSteps(3, macro.macroId)),
              (std::vector<TypeValue>{{2, 'C'}, {1, -1}, {3, 'C'}, {1, -1}}));
    macros = StoredMacros(3);
    ASSERT_EQ(macros.size(), 1u);
    EXPECT_EQ(macros[0].macroId, macro.macroId);
    EXPECT_EQ(macros[0].name, L"Combo");
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(3)));
    EXPECT_EQ(db.CountMacroRecords(), 4) << "no step of the first recording is left";
    CloseEditor();
}

TEST_F(KeyMacrosTest, RepeatTimesFromTheFieldAreClampedWhenStored) {
    StartType(3);
    // Opened through the macro choice dialog's "Create Macro": no macro yet, so the dialog holds
    // only the button.
    HWND menu = OpenMenuOn(layout_.Key(L"S"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PointAtRow(menu, kMacroRow));
    HWND choice = WaitForWindow(nullptr, L"MenuMacroDlg");
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(WaitFor([&] { return WindowRect(choice).bottom - WindowRect(choice).top == MacroDialogHeight(0); }));
    ASSERT_TRUE(ClickPopup(choice, 68, 18));
    ASSERT_NE(WaitForEditor(), nullptr);
    EXPECT_TRUE(MenusClosed());

    TypeIntoField(kName, "Repeat");
    // Each value differs from the one before, so every save shows in the database.
    struct Case {
        const char* typed;
        int stored;
    };
    const Case cases[] = {{"999", 255}, {"", 1}, {"42", 42}, {"0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeIntoField(kRepeatTimes, c.typed);
        SaveAndWaitForUpload([&] {
            const auto macros = StoredMacros(3);
            return macros.size() == 1 && macros[0].playTimes == c.stored;
        });
        const auto macros = StoredMacros(3);
        ASSERT_EQ(macros.size(), 1u);
        EXPECT_EQ(macros[0].name, L"Repeat");
    }
    CloseEditor();
    EXPECT_TRUE(StoredKeyFunctions(3).empty()) << "creating a macro assigns nothing";
}

MacroRecordRow Delay(int ms) { return DelayStep(ms); }

TEST_F(KeyMacrosTest, RecordedStepsAreCorrectedAndTheCorrectionIsStoredAndUploaded) {
    StartType(3);
    Click(kCreateMacro.x, kCreateMacro.y);
    ASSERT_NE(WaitForEditor(), nullptr);
    ToggleRecording();
    ASSERT_TRUE(qxtest::MoveTo(editor_, kStepList.x, kStepList.y));
    ASSERT_TRUE(qxtest::KeyPress("a"));
    ASSERT_TRUE(qxtest::KeyPress("b"));
    ToggleRecording();
    TypeIntoField(kName, "Fix");
    SaveAndWaitForUpload([] { return !StoredMacros(3).empty(); });
    const int macroId = StoredMacros(3).at(0).macroId;
    const std::vector<MacroRecordRow> recorded = StoredSteps(3, macroId);
    ASSERT_EQ(TypesAndValues(recorded), (std::vector<TypeValue>{{2, 'A'}, {1, -1}, {3, 'A'}, {1, -1}, {2, 'B'},
                                                                {1, -1}, {3, 'B'}, {1, -1}}));
    const MacroRecordRow& aDown = recorded[0];
    const MacroRecordRow& aUp = recorded[2];

    // The B press goes as a pair: its down is selected, Delete takes the up along.
    ScrollStepsUp();
    ASSERT_TRUE(EditorClick(StepRow(4)));
    ASSERT_TRUE(qxtest::KeyPress("Delete"));
    // The first delay becomes 500 in place: a double click opens it, Enter keeps it.
    ASSERT_TRUE(qxtest::DoubleClickAt(editor_, StepRow(1).x, StepRow(1).y));
    HWND delay = DelayEditorOver(1);
    ASSERT_NE(delay, nullptr) << "no delay editor";
    EXPECT_EQ(WindowText(delay), std::to_wstring(recorded[1].value)) << "it edits the milliseconds";
    ASSERT_TRUE(qxtest::RunXdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
    ASSERT_TRUE(qxtest::TypeText("500"));
    ASSERT_TRUE(WaitFor([&] { return WindowText(delay) == L"500"; }));
    ASSERT_TRUE(qxtest::KeyPress("Return"));
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(delay); }));
    // A delay inserted after A up, which is then moved up one step.
    ASSERT_TRUE(EditorClick(StepRow(2)));
    ASSERT_TRUE(EditorClick(kInsertDelay));
    ASSERT_TRUE(EditorClick(kMoveUp));
    const std::vector<MacroRecordRow> moved = {aDown, Delay(500), Delay(kInsertedDelayMs), aUp,
                                               recorded[3], recorded[5], recorded[7]};
    SaveAndExpect(macroId, moved);

    // Ctrl+Z takes back the move, the last edit; the next save stores that.
    ASSERT_TRUE(EditorClick(StepRow(6)));
    ASSERT_TRUE(qxtest::KeyPress("ctrl+z"));
    const std::vector<MacroRecordRow> undone = {aDown, Delay(500), aUp, Delay(kInsertedDelayMs),
                                                recorded[3], recorded[5], recorded[7]};
    SaveAndExpect(macroId, undone);
    EXPECT_EQ(StoredMacros(3).size(), 1u);
    CloseEditor();
}

TEST_F(KeyMacrosTest, RecordingAgainWithAStepSelectedInsertsAfterIt) {
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(3)));
    const int macroId = StoreTapMacro(db);
    ASSERT_GT(macroId, 0);
    db.CloseDatabase();
    StartType(3);
    ASSERT_TRUE(qxtest::DoubleClickAt(window_, kFirstMacroRow.x, kFirstMacroRow.y));
    ASSERT_NE(WaitForEditor(), nullptr);
    ASSERT_TRUE(EditorClick(StepRow(0)));   // A down: the new steps come between it and A up
    // The delay option off, so the steps are known exactly.
    ASSERT_TRUE(EditorClick({490, 237}));
    ToggleRecording();
    ASSERT_TRUE(qxtest::KeyPress("c"));
    ToggleRecording();
    SaveAndWaitForUpload([&] { return StoredSteps(3, macroId).size() == 4; });
    EXPECT_EQ(TypesAndValues(StoredSteps(3, macroId)),
              (std::vector<TypeValue>{{2, 'A'}, {2, 'C'}, {3, 'C'}, {3, 'A'}}));
    CloseEditor();
}

TEST_F(KeyMacrosTest, StepsAreCorrectedWithTheKeyboardAlone) {
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(3)));
    const int macroId = StoreTapMacro(db);   // A down, A up
    ASSERT_GT(macroId, 0);
    const std::vector<MacroRecordRow> tap = StoredSteps(3, macroId);
    db.CloseDatabase();
    StartType(3);
    ASSERT_TRUE(qxtest::DoubleClickAt(window_, kFirstMacroRow.x, kFirstMacroRow.y));
    ASSERT_NE(WaitForEditor(), nullptr);
    ASSERT_TRUE(EditorClick(StepRow(0)));
    ASSERT_TRUE(qxtest::KeyPress("Insert"));     // A down, 100, A up; the new delay selected
    ASSERT_TRUE(qxtest::KeyPress("Return"));     // opens it
    HWND delay = DelayEditorOver(1);
    ASSERT_NE(delay, nullptr) << "Enter opened no delay editor";
    ASSERT_TRUE(qxtest::RunXdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace"}));
    ASSERT_TRUE(qxtest::TypeText("250"));
    ASSERT_TRUE(WaitFor([&] { return WindowText(delay) == L"250"; }));
    ASSERT_TRUE(qxtest::KeyPress("Return"));
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(delay); }));
    ASSERT_TRUE(qxtest::KeyPress("ctrl+Up"));    // 250, A down, A up
    ASSERT_TRUE(qxtest::KeyPress("Down"));       // A down
    ASSERT_TRUE(qxtest::KeyPress("ctrl+Down"));  // refused: A down would follow its up
    ASSERT_TRUE(qxtest::KeyPress("shift+Down")); // A down and A up
    ASSERT_TRUE(qxtest::KeyPress("Delete"));     // 250
    SaveAndExpect(macroId, {Delay(250)});
    ASSERT_TRUE(qxtest::KeyPress("ctrl+z"));     // the press is back
    SaveAndExpect(macroId, {Delay(250), tap[0], tap[1]});
    CloseEditor();
}

TEST_F(KeyMacrosTest, AMacroTheKeyboardCannotHoldIsRefusedAndNothingIsStored) {
    // A stored macro of 618 delays: with two macros the budget holds 621 steps in all, and the
    // recording of one key press brings four (down, delay, up, the delay up to Stop).
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(3)));
    MacroRow big;
    big.name = L"Long";
    big.playTimes = 1;
    const int bigId = db.InsertMacro(big);
    ASSERT_GT(bigId, 0);
    for (int i = 0; i < 618; ++i) {
        MacroRecordRow row = DelayStep(10);
        row.macroId = bigId;
        row.recordIndex = i;
        ASSERT_GT(db.InsertMacroRecord(row), 0);
    }
    db.CloseDatabase();
    StartType(3);
    Click(kCreateMacro.x, kCreateMacro.y);
    ASSERT_NE(WaitForEditor(), nullptr);
    ToggleRecording();
    ASSERT_TRUE(qxtest::MoveTo(editor_, kStepList.x, kStepList.y));
    ASSERT_TRUE(qxtest::KeyPress("a"));
    ToggleRecording();
    TypeIntoField(kName, "TooMuch");
    const size_t before = WireLines().size();
    ASSERT_TRUE(EditorClick(kSave));
    ASSERT_TRUE(WaitFor(PopupShown)) << "no refusal";
    EXPECT_EQ(WindowText(FindWindowW(nullptr, L"QxKBMsgBox")), GetUIText(560, 1033));
    ASSERT_TRUE(WaitFor([] { return !PopupShown(); }));
    EXPECT_EQ(StoredMacros(3).size(), 1u) << "the refused macro is not stored";
    EXPECT_EQ(StoredSteps(3, bigId).size(), 618u);
    EXPECT_EQ(WireLines().size(), before) << "and nothing is uploaded";

    // With a step less it fits: the delay between down and up goes, and the save goes through.
    ScrollStepsUp();
    ASSERT_TRUE(EditorClick(StepRow(1)));
    ASSERT_TRUE(qxtest::KeyPress("Delete"));
    SaveAndWaitForUpload([] { return StoredMacros(3).size() == 2; });
    CloseEditor();
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// Screenshots of the real program's key popups and macro editor in English and Chinese, for
// tools/screenshots-keys.sh (not part of the suite: run with --gtest_also_run_disabled_tests).
class KeyScreenshots : public KeyMacrosTest {
protected:
    void Shoot(const std::string& name) {
        std::string dir = QX_DRIVER_EXE;
        dir = dir.substr(0, dir.find_last_of('/')) + "/../screenshots/";
        qxtest::RunUnixCommand({"mkdir", "-p", dir});
        EXPECT_TRUE(qxtest::RunUnixCommand({"import", "-window", "root", dir + name + ".png"})) << name;
    }
    // Waits until the screen over `w` stopped changing, so the shot shows a painted popup.
    void Settle(HWND w) {
        uint64_t last = 0;
        WaitForSteadyPicture([&] { return PixelHash(ScreenPixels(WindowRect(w))); }, 100, last);
    }
};

// The macro editor with a range of steps selected and a delay open for editing, in both languages.
TEST_F(KeyScreenshots, DISABLED_MacroEditorCorrections) {
    for (const wchar_t* language : {L"1033", L"2052"}) {
        const std::string lcid(language, language + 4);
        StartType(3, language);
        Click(kCreateMacro.x, kCreateMacro.y);
        ASSERT_NE(WaitForEditor(), nullptr);
        ToggleRecording();
        ASSERT_TRUE(qxtest::KeyPress("a"));
        ASSERT_TRUE(qxtest::KeyPress("b"));
        ToggleRecording();
        TypeIntoField(kName, language[0] == L'1' ? "Combo" : "Macro 2");
        ScrollStepsUp();
        ASSERT_TRUE(EditorClick(StepRow(2)));
        ASSERT_TRUE(qxtest::KeyDown("shift"));
        ASSERT_TRUE(EditorClick(StepRow(4)));
        ASSERT_TRUE(qxtest::KeyUp("shift"));
        ASSERT_TRUE(qxtest::MoveTo(editor_, 600, 400));
        Settle(editor_);
        Shoot("macro_selection_" + lcid);
        ASSERT_TRUE(qxtest::DoubleClickAt(editor_, StepRow(3).x, StepRow(3).y));
        HWND delay = DelayEditorOver(3);
        ASSERT_NE(delay, nullptr);
        ASSERT_TRUE(qxtest::RunXdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
        ASSERT_TRUE(qxtest::TypeText("500"));
        ASSERT_TRUE(qxtest::MoveTo(editor_, 600, 400));
        Settle(editor_);
        Shoot("macro_delay_edit_" + lcid);
        ASSERT_TRUE(qxtest::KeyPress("Return"));
        CloseEditor();
        StopAndForget();
    }
}

TEST_F(KeyScreenshots, DISABLED_KeyPopupsAndTheMacroEditor) {
    for (const wchar_t* language : {L"1033", L"2052"}) {
        const std::string lcid(language, language + 4);
        {
            ConfigDatabase db;
            ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(5)));
            MacroRow macro;
            macro.name = language[0] == L'1' ? L"Combo" : L"\u8FDE\u62DB";
            macro.playTimes = 1;
            ASSERT_GT(db.InsertMacro(macro), 0);
        }
        StartType(5, language);
        HWND menu = OpenMenuOn(layout_.Key(L"A"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(PointAtRow(menu, 1));
        HWND submenu = WaitForSubmenu(menu, 1, 7);
        ASSERT_NE(submenu, nullptr);
        ASSERT_TRUE(MoveToScreen(MenuRowPoint(submenu, 6, 7)));
        Settle(submenu);
        Shoot("keys_menu_" + lcid);

        ASSERT_TRUE(PointAtRow(menu, 4));
        HWND combination = WaitForWindow(nullptr, L"MenuCustomKeyDlg");
        ASSERT_NE(combination, nullptr);
        ASSERT_TRUE(ClickPopup(combination, 70, 23));
        ASSERT_TRUE(WaitFor([&] { return !Windows(L"PnEditWindow").empty(); }));
        ASSERT_TRUE(qxtest::KeyDown("ctrl"));
        ASSERT_TRUE(qxtest::KeyPress("a"));
        ASSERT_TRUE(qxtest::KeyUp("ctrl"));
        Settle(combination);
        Shoot("keys_combination_" + lcid);

        ASSERT_TRUE(PointAtRow(menu, 2));
        HWND choice = WaitForWindow(nullptr, L"MenuMacroDlg");
        ASSERT_NE(choice, nullptr);
        Settle(choice);
        Shoot("keys_macro_choice_" + lcid);
        Click(500, 40);
        ASSERT_TRUE(WaitFor([&] { return MenusClosed(); }));

        const ProgramKey& q = layout_.Key(L"Q");
        const POINT ec = layout_.Key(L"E").Centre();
        ASSERT_TRUE(qxtest::MoveTo(window_, q.rect.left + 3, q.rect.top + 3));
        ASSERT_TRUE(qxtest::ButtonDown());
        ASSERT_TRUE(qxtest::MoveTo(window_, (q.rect.left + ec.x) / 2, ec.y));
        ASSERT_TRUE(qxtest::MoveTo(window_, ec.x, ec.y));
        ASSERT_TRUE(qxtest::ButtonUp());
        HWND colour = WaitForWindow(nullptr, L"CustomLightDlg");
        ASSERT_NE(colour, nullptr);
        Settle(colour);
        Shoot("keys_colour_" + lcid);
        Click(500, 40);

        Click(kCreateMacro.x, kCreateMacro.y);
        ASSERT_NE(WaitForEditor(), nullptr);
        ToggleRecording();
        ASSERT_TRUE(qxtest::KeyPress("a"));
        ASSERT_TRUE(qxtest::KeyPress("b"));
        ASSERT_TRUE(qxtest::ClickAt(editor_, kStepList.x, kStepList.y));
        Settle(editor_);
        Shoot("macro_recording_" + lcid);
        ToggleRecording();
        TypeIntoField(kName, language[0] == L'1' ? "Combo" : "Macro 2");
        ASSERT_TRUE(EditorClick(kRepeatTimes));
        Settle(editor_);
        Shoot("macro_recorded_" + lcid);
        CloseEditor();
        StopAndForget();
    }
}

}  // namespace
}  // namespace qx
