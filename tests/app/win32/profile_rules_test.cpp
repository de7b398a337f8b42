// Profiles that follow the program in front, end to end: the real program on a simulated type-2
// keyboard, other programs (one stand-in under several file names) put in front with the real
// pointer, and what it leaves behind: the wire log, the registry, the profile button's pixels and
// the rules in the model's database. Wine 8 activates windows without raising the foreground
// event Windows raises; the stand-ins raise it themselves when they become active.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "device/type2_reports.h"
#include "tests/app/win32/support/program_keys.h"
#include "tests/app/win32/support/running_program.h"

namespace qx {
namespace {

using namespace e2e;

constexpr int kType = 2;
// Each profile's stored effect differs, so the wire tells the profiles apart.
constexpr int kEffectOfProfile[] = {0, 1, 5, 7, 9, 1};

std::string SelectProfile(int p) { return HexStart(BuildType2SelectProfile(p)); }
std::string EffectOf(int p) { return HexStart(BuildType2LightEffect(*Type2EffectCode(kEffectOfProfile[p]))); }

class ProfileRulesWindowTest : public RunningProgramTest {
protected:
    void TearDown() override {
        for (PROCESS_INFORMATION& target : targets_) {
            TerminateProcess(target.hProcess, 0);
            WaitForSingleObject(target.hProcess, 5000);
            CloseHandle(target.hProcess);
            CloseHandle(target.hThread);
        }
        targets_.clear();
        RunningProgramTest::TearDown();
    }

    // The model's effects, and rules stored ahead as a user would have made them.
    static void StoreSettings(const std::vector<ProfileRuleRow>& rules) {
        ConfigDatabase db;
        ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(kType)));
        for (int p = 1; p <= 5; ++p)
            ASSERT_TRUE(db.SetConfigValue(p, L"lightmode", std::to_wstring(kEffectOfProfile[p])));
        for (const ProfileRuleRow& rule : rules) ASSERT_GT(db.AddProfileRule(rule), 0);
        WriteAppValue(ModelOf(kType).c_str(), L"1");
    }
    static std::vector<ProfileRuleRow> StoredRules() {
        ConfigDatabase db;
        std::vector<ProfileRuleRow> rules;
        if (db.OpenForModel(DataDir(), ModelOf(kType))) db.GetProfileRules(rules);
        return rules;
    }

    // Starts the stand-in under `exe` with a 250 x 120 window in the screen's left strip, which
    // the centred main window leaves free; waits until it is shown.
    HWND StartTarget(const wchar_t* exe, const wchar_t* title, int slot) {
        const std::wstring path = WindowsPath(QX_FOCUS_DIR) + L"\\" + exe;
        std::wstring command = L"\"" + path + L"\" \"" + title + L"\" 5 " + std::to_wstring(10 + slot * 160) + L" 250 120";
        STARTUPINFOW si = {sizeof si};
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return nullptr;
        targets_.push_back(pi);
        HWND window = nullptr;
        WaitFor([&] { return (window = FindWindowW(L"QxKBFocusTarget", title)) != nullptr && IsWindowVisible(window); });
        return window;
    }
    static POINT Middle(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2 + 10};
    }
    // Clicks a stand-in until it is in front. Right after the program starts, Wine (without a
    // window manager) may hand the focus back to the program's window when it handles its own
    // mapping late; the click is repeated then, at most three times.
    static bool PutInFront(HWND window) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!ClickScreen(Middle(window))) return false;
            if (WaitFor([&] { return GetForegroundWindow() == window; }, 2000)) return true;
        }
        return false;
    }
    // The profile button (918, 418, 1041, 461) of the main window, on the screen.
    std::vector<uint32_t> ProfileButtonPixels() {
        POINT origin{0, 0};
        ClientToScreen(window_, &origin);
        return ScreenPixels(RECT{origin.x + 918, origin.y + 418, origin.x + 1041, origin.y + 461});
    }
    // Waits until profile p is current: stored as the model's profile and sent in the profile
    // menu's order (select, then the effect) after line `from`.
    ::testing::AssertionResult SwitchedTo(int p, size_t from) {
        const std::vector<std::string> order = {SelectProfile(p), EffectOf(p)};
        const bool stored = WaitFor([&] { return ReadAppValue(ModelOf(kType).c_str()) == std::to_wstring(p); });
        const bool sent = WaitFor([&] { return ReportsInOrder(WireLines(), from, order, false) == order.size(); });
        if (stored && sent) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "profile " << p << ": stored " << stored << ", sent " << sent
                                             << " (registry " << ReadAppValue(ModelOf(kType).c_str()).size() << ")";
    }
    static size_t CountLinesWith(const std::vector<std::string>& lines, size_t from, size_t to, const std::string& bytes) {
        size_t n = 0;
        for (size_t i = from; i < to && i < lines.size(); ++i)
            if (lines[i].find("[" + bytes) != std::string::npos) ++n;
        return n;
    }

    std::vector<PROCESS_INFORMATION> targets_;
};

ProfileRuleRow Rule(const wchar_t* program, int profile, const wchar_t* title = L"") {
    ProfileRuleRow rule;
    rule.program = program;
    rule.title = title;
    rule.profile = profile;
    return rule;
}

TEST_F(ProfileRulesWindowTest, TheProgramInFrontChoosesTheProfileAsTheProfileMenuWould) {
    StoreSettings({Rule(L"racegame.exe", 3), Rule(L"PaintTool", 2), Rule(L"LAUNCHER.EXE", 4)});
    HWND race = StartTarget(L"RaceGame.exe", L"Race", 0);
    HWND paint = StartTarget(L"PaintTool.exe", L"Paint", 1);
    HWND launcher = StartTarget(L"Launcher.exe", L"Launcher", 2);
    HWND notes = StartTarget(L"Notes.exe", L"Notes", 3);
    ASSERT_TRUE(race && paint && launcher && notes);
    Start(L"2");
    ASSERT_TRUE(WaitFor([&] { return !WireLines().empty(); }));
    // Wine's tray window takes the foreground when it first shows the icon: let that pass first.
    ASSERT_TRUE(WaitFor([] { return TrayWindow() != nullptr; }));
    const std::vector<uint32_t> profileA = ProfileButtonPixels();

    // A rule's program in front: its profile, sent exactly as a choice in the profile menu sends it.
    size_t from = WireLines().size();
    ASSERT_TRUE(PutInFront(race));
    ASSERT_TRUE(SwitchedTo(3, from));
    std::vector<std::string> lines = WireLines();
    const std::vector<std::string> byRule(lines.begin() + static_cast<long>(from), lines.end());
    std::vector<uint32_t> profileC;
    ASSERT_TRUE(WaitFor([&] { return (profileC = ProfileButtonPixels()) != profileA; })) << "the button shows profile C";

    from = WireLines().size();
    ASSERT_TRUE(PutInFront(paint));
    ASSERT_TRUE(SwitchedTo(2, from));

    // Passing over the launcher on the way back to the painter (well under 300 ms in front)
    // switches nothing; the race game afterwards does, so every event before it was handled.
    from = WireLines().size();
    const POINT l = Middle(launcher), p = Middle(paint);
    ASSERT_TRUE(qxtest::RunXdotool({"mousemove", std::to_string(l.x), std::to_string(l.y), "click", "1", "mousemove",
                                    std::to_string(p.x), std::to_string(p.y), "click", "1"}));
    ASSERT_TRUE(PutInFront(race));
    ASSERT_TRUE(SwitchedTo(3, from));
    lines = WireLines();
    EXPECT_EQ(CountLinesWith(lines, from, lines.size(), SelectProfile(4)), 0u) << "the launcher's profile was sent";
    EXPECT_EQ(CountLinesWith(lines, from, lines.size(), SelectProfile(3)), 1u);

    // A program without a rule: back to the profile chosen by hand, here the one at the start.
    from = WireLines().size();
    ASSERT_TRUE(PutInFront(notes));
    ASSERT_TRUE(SwitchedTo(1, from));
    EXPECT_TRUE(WaitFor([&] { return ProfileButtonPixels() == profileA; })) << "the button shows profile A again";

    // Profile C by hand from the menu: the same reports as the rule sent, the same button.
    from = WireLines().size();
    Click(979, 439);
    HWND menu = WaitForPopupMenu();
    ASSERT_NE(menu, nullptr);
    RECT r;
    GetWindowRect(menu, &r);
    ASSERT_EQ(r.bottom - r.top, 200) << "five rows of 40: D, C, B, A and the rules";
    ASSERT_TRUE(ClickScreen({(r.left + r.right) / 2, r.top + 60}));  // C, the second row
    ASSERT_TRUE(SwitchedTo(3, from));
    ASSERT_TRUE(MoveToScreen(Middle(notes)));
    EXPECT_TRUE(WaitFor([&] { return ProfileButtonPixels() == profileC; })) << "the button shows what the rule showed";
    lines = WireLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(from), lines.end()), byRule);

    // The launcher in front long enough switches; leaving it for a program without a rule comes
    // back to the hand-chosen profile, now C.
    from = WireLines().size();
    ASSERT_TRUE(PutInFront(launcher));
    ASSERT_TRUE(SwitchedTo(4, from));
    from = WireLines().size();
    ASSERT_TRUE(PutInFront(notes));
    ASSERT_TRUE(SwitchedTo(3, from));
}

TEST_F(ProfileRulesWindowTest, TheRulesDialogAddsARunningOrTypedProgramAndRemovesIt) {
    StoreSettings({});
    HWND paint = StartTarget(L"PaintTool.exe", L"Paint", 1);
    ASSERT_TRUE(paint);
    Start(L"2");
    Click(979, 439);
    HWND menu = WaitForPopupMenu();
    ASSERT_NE(menu, nullptr);
    RECT r;
    GetWindowRect(menu, &r);
    ASSERT_TRUE(ClickScreen({(r.left + r.right) / 2, r.bottom - 20}));  // the last row
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindowW(L"QxKBRulesDlg", nullptr)) != nullptr && IsWindowVisible(dialog); }));

    // Typed: a program with a title, profile D.
    ASSERT_TRUE(qxtest::ClickAt(dialog, 150, 103));  // the program field
    ASSERT_TRUE(qxtest::TypeText("C:\\Games\\Race Game.EXE"));
    ASSERT_TRUE(qxtest::ClickAt(dialog, 490, 165));  // the title field
    ASSERT_TRUE(qxtest::TypeText("Lobby"));
    ASSERT_TRUE(qxtest::ClickAt(dialog, 660, 240));  // Profile D
    ASSERT_TRUE(qxtest::ClickAt(dialog, 430, 446));  // Add rule
    ASSERT_TRUE(WaitFor([&] { return StoredRules().size() == 1; }));
    EXPECT_EQ(StoredRules()[0].program, L"Race Game.EXE") << "a path names its program by its file name";
    EXPECT_EQ(StoredRules()[0].title, L"Lobby");
    EXPECT_EQ(StoredRules()[0].profile, 4);

    // From the running programs: the painter is the only other program with a window.
    ASSERT_TRUE(qxtest::ClickAt(dialog, 490, 223));
    HWND running = WaitForPopupMenu();
    ASSERT_NE(running, nullptr);
    GetWindowRect(running, &r);
    ASSERT_TRUE(ClickScreen({(r.left + r.right) / 2, r.top + 20}));
    ASSERT_TRUE(qxtest::ClickAt(dialog, 660, 184));  // Profile B
    ASSERT_TRUE(qxtest::ClickAt(dialog, 430, 446));
    ASSERT_TRUE(WaitFor([&] { return StoredRules().size() == 2; }));
    EXPECT_EQ(StoredRules()[1].program, L"PaintTool.exe");
    EXPECT_EQ(StoredRules()[1].title, L"");
    EXPECT_EQ(StoredRules()[1].profile, 2);

    // The first row's delete button (20 px from the row's right, shown on the hovered row).
    ASSERT_TRUE(qxtest::MoveTo(dialog, 200, 160));
    ASSERT_TRUE(qxtest::ClickAt(dialog, 371 - 30 + 10, 160));
    ASSERT_TRUE(WaitFor([&] { return StoredRules().size() == 1; }));
    EXPECT_EQ(StoredRules()[0].program, L"PaintTool.exe");

    // An empty program is refused with a message and stores nothing.
    ASSERT_TRUE(qxtest::ClickAt(dialog, 430, 446));
    EXPECT_TRUE(WaitFor([] { return PopupShown(); }));
    EXPECT_EQ(StoredRules().size(), 1u);
}

}  // namespace
}  // namespace qx
