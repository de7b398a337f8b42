// The program as the login starts it ("/tray"), the tray menu's "Start with Windows", and the
// re-send after a resume: the real program under Wine, the tray driven with the real pointer,
// checked through the wire log of the simulated keyboard and the registry.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/win32/single_instance.h"
#include "storage/config_database.h"
#include "tests/app/win32/support/program_keys.h"
#include "tests/app/win32/support/running_program.h"
#include "tests/app/win32/support/tray_menu.h"

namespace qx {
namespace {

using namespace e2e;

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring RunValue() {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"QxKB", RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return L"<none>";
    return data;
}

void DeleteRunValue() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, L"QxKB");
    RegCloseKey(key);
}

// Effect 4 and Mute on A stored for type 5, so the start-up re-send has something of each kind.
void StoreSettings() {
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(5)));
    ASSERT_TRUE(db.SetConfigValue(1, L"lightmode", L"4"));
    ASSERT_GT(db.SetKeyMacro(MuteOn(1, 0x04)), 0);
}

// Only the reports sent to the keyboard: the lines "type<N> send-feature [...]" and "type<N> write [...]".
std::vector<std::string> SentReports(const std::vector<std::string>& lines, size_t from = 0) {
    std::vector<std::string> sent;
    for (size_t i = from; i < lines.size(); ++i) {
        const size_t space = lines[i].find(' ');
        if (space == std::string::npos) continue;
        const std::string event = lines[i].substr(space + 1);
        if (event.rfind("send-feature ", 0) == 0 || event.rfind("write ", 0) == 0) sent.push_back(lines[i]);
    }
    return sent;
}

// A second copy of the program with `arguments`: its exit code, or -1 when it did not end.
long RunSecondCopy(const wchar_t* arguments) {
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION second = {};
    const std::wstring exe = WindowsPath(QX_DRIVER_EXE);
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &second)) return -2;
    DWORD code = 0;
    const bool ended = WaitForSingleObject(second.hProcess, 30000) == WAIT_OBJECT_0 && GetExitCodeProcess(second.hProcess, &code);
    if (!ended) TerminateProcess(second.hProcess, 9);
    CloseHandle(second.hProcess);
    CloseHandle(second.hThread);
    return ended ? static_cast<long>(code) : -1;
}

class TrayTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        DeleteRunValue();
    }
    void TearDown() override {
        RunningProgramTest::TearDown();
        DeleteRunValue();
    }

    // The reports a windowed start sends for the stored settings: the order of an arrival.
    std::vector<std::string> StartupReports() {
        StoreSettings();
        Start(L"5");
        std::vector<std::string> reports;
        // The start-up re-send is done before Start returns; the log is complete once it stops growing.
        WaitFor([&] {
            const std::vector<std::string> now = SentReports(WireLines());
            const bool steady = !now.empty() && now == reports;
            reports = now;
            return steady;
        });
        ExitForNextCase();
        return reports;
    }
};

TEST_F(TrayTest, StartAtLoginShowsNoWindowSendsTheSettingsAndTheIconShowsTheWindow) {
    const std::vector<std::string> expected = StartupReports();
    ASSERT_FALSE(expected.empty());

    SetUp();
    StoreSettings();
    StartInTray(L"5");
    // The start-up re-send goes out without a frame, exactly as a windowed start sends it.
    std::vector<std::string> sent;
    EXPECT_TRUE(WaitFor([&] { return (sent = SentReports(WireLines())) == expected; }))
        << sent.size() << " reports sent, " << expected.size() << " expected";
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_FALSE(PopupShown());

    // A second start at login leaves the running copy where it is; one without "/tray" fronts it.
    EXPECT_EQ(RunSecondCopy(L"/TRAY"), 0);
    EXPECT_FALSE(IsWindowVisible(window_));

    // A click on the icon shows the window, centred, as the close button left it.
    ASSERT_TRUE(ClickScreen(TrayIconPoint()));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(window_) != FALSE; }));
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 1060) / 2;
    RECT r;
    EXPECT_TRUE(WaitFor([&] { return GetWindowRect(window_, &r) && r.left == left; })) << r.left;
    // Its first frame sends nothing more.
    DWORD_PTR ignored;
    SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
    EXPECT_EQ(SentReports(WireLines()), expected);

    // Closed into the tray again, a start from the Start menu (no "/tray") brings it forward.
    Click(1060 - 90 + 21, 49);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window_); }));
    EXPECT_EQ(RunSecondCopy(L""), 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window_) != FALSE; })) << "the running copy's window comes forward";
}

TEST_F(TrayTest, StartWithWindowsItemStoresAndRemovesTheRunValue) {
    StartInTray(L"none");
    ASSERT_EQ(RunValue(), L"<none>");
    const std::wstring expected = L"\"" + WindowsPath(QX_DRIVER_EXE) + L"\" /tray";
    ASSERT_TRUE(ChooseTrayMenuRow(process_.dwProcessId, kTrayStartWithWindows));
    EXPECT_TRUE(WaitFor([&] { return RunValue() == expected; })) << RunValue();
    ASSERT_TRUE(ChooseTrayMenuRow(process_.dwProcessId, kTrayStartWithWindows));
    EXPECT_TRUE(WaitFor([] { return RunValue() == L"<none>"; })) << RunValue();
    // The program lives on in the tray: its menu's last row still ends it.
    ASSERT_TRUE(ChooseTrayMenuRow(process_.dwProcessId, kTrayExit));
    EXPECT_EQ(WaitExit(15000), 0);
}

// After sleep the keyboard gets its profile again in the order of an arrival, once, also when the
// resume brings the keyboard's own arrival with it (in either order); without a keyboard, nothing.
TEST_F(TrayTest, AResumeSendsTheProfileOnceInTheArrivalOrder) {
    const std::vector<std::string> arrival = StartupReports();
    ASSERT_FALSE(arrival.empty());
    const UINT hotplug = RegisterWindowMessageW(L"QxKBSimulatedHotplug");
    enum Step { kResume, kReplug };
    struct Case {
        const char* name;
        const wchar_t* keyboards;
        std::vector<Step> steps;
        bool sends;
    };
    const Case cases[] = {
        {"a resume", L"5", {kResume}, true},
        {"a resume, then the keyboard's arrival", L"5", {kResume, kReplug}, true},
        {"the keyboard's arrival, then a resume", L"5", {kReplug, kResume}, true},
        {"a resume without a keyboard", L"none", {kResume}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StoreSettings();
        Start(c.keyboards);
        // The machine sleeps: its resume comes long after the start's re-send (the program's
        // clock counts the sleep), so the wire is still for longer than the 2 s settle time.
        size_t lines = WireLines().size();
        DWORD still = GetTickCount();
        ASSERT_TRUE(WaitFor([&] {
            const size_t now = WireLines().size();
            if (now != lines) {
                lines = now;
                still = GetTickCount();
            }
            return GetTickCount() - still > 2500;
        }));
        const size_t before = WireLines().size();
        for (Step step : c.steps) {
            if (step == kResume) {
                PostMessageW(window_, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
            } else {
                PostMessageW(window_, hotplug, 0, 5);
                PostMessageW(window_, hotplug, 1, 5);
            }
        }
        const std::vector<std::string> expected = c.sends ? arrival : std::vector<std::string>{};
        std::vector<std::string> sent;
        if (c.sends) {
            EXPECT_TRUE(WaitFor([&] { return (sent = SentReports(WireLines(), before)).size() >= expected.size(); }));
        }
        // The resume's own re-send waits about two seconds for an arrival: anything more would
        // have come within this bound.
        EXPECT_FALSE(WaitFor([&] { return (sent = SentReports(WireLines(), before)).size() > expected.size(); }, 5000))
            << sent.size() << " reports, " << expected.size() << " expected";
        EXPECT_EQ(sent, expected);
        ExitForNextCase();
    }
}

}  // namespace
}  // namespace qx
