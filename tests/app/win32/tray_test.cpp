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

    // Opens the tray icon's menu with a right click and clicks the row `row` counts from the top,
    // separators left out. The rows are found on the screen: the separators are the only lines
    // that reach the menu's right edge.
    void ChooseTrayMenuRow(int row) {
        const POINT icon = TrayIconPoint();
        ASSERT_GE(icon.x, 0);
        ASSERT_TRUE(ClickScreen(icon, 3));
        HWND menu = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu); }));
        RECT r;
        GetWindowRect(menu, &r);
        const std::vector<RECT> rows = MenuRows(r);
        ASSERT_EQ(rows.size(), 4u) << "start with Windows, export, import, exit";
        const RECT& target = rows[static_cast<size_t>(row)];
        ASSERT_TRUE(ClickScreen({(target.left + target.right) / 2, (target.top + target.bottom) / 2}));
        ASSERT_TRUE(WaitFor([] {
            HWND m = FindWindowW(L"#32768", nullptr);
            return !m || !IsWindowVisible(m);
        }));
    }

    static std::vector<RECT> MenuRows(const RECT& menu) {
        // A column a few pixels inside the right edge: no text reaches it, only separators.
        std::vector<uint32_t> column;
        WaitFor([&] {
            const std::vector<uint32_t> now = ScreenPixels(RECT{menu.right - 6, menu.top, menu.right - 5, menu.bottom});
            const bool steady = !now.empty() && now == column;
            column = now;
            return steady;
        });
        const int border = 3;
        const uint32_t background = column.empty() ? 0 : column[border + 2];
        std::vector<std::pair<int, int>> lines;  // separator spans, menu-relative
        for (int y = border; y < static_cast<int>(column.size()) - border; ++y) {
            if (column[static_cast<size_t>(y)] == background) continue;
            if (!lines.empty() && lines.back().second == y) {
                lines.back().second = y + 1;
            } else {
                lines.push_back({y, y + 1});
            }
        }
        std::vector<RECT> rows;
        if (lines.size() != 2) return rows;
        const int height = menu.bottom - menu.top;
        const auto add = [&](int top, int bottom) { rows.push_back(RECT{menu.left, menu.top + top, menu.right, menu.top + bottom}); };
        add(border, lines[0].first);
        const int middle = (lines[0].second + lines[1].first) / 2;
        add(lines[0].second, middle);
        add(middle, lines[1].first);
        add(lines[1].second, height - border);
        return rows;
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
    {
        STARTUPINFOW si = {sizeof si};
        PROCESS_INFORMATION second = {};
        const std::wstring exe = WindowsPath(QX_DRIVER_EXE);
        std::wstring command = L"\"" + exe + L"\" /TRAY";
        ASSERT_TRUE(CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &second));
        EXPECT_EQ(WaitForSingleObject(second.hProcess, 30000), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeProcess(second.hProcess, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(second.hProcess);
        CloseHandle(second.hThread);
    }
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
}

TEST_F(TrayTest, StartWithWindowsItemStoresAndRemovesTheRunValue) {
    StartInTray(L"none");
    ASSERT_EQ(RunValue(), L"<none>");
    const std::wstring expected = L"\"" + WindowsPath(QX_DRIVER_EXE) + L"\" /tray";
    ChooseTrayMenuRow(0);
    EXPECT_TRUE(WaitFor([&] { return RunValue() == expected; })) << RunValue();
    ChooseTrayMenuRow(0);
    EXPECT_TRUE(WaitFor([] { return RunValue() == L"<none>"; })) << RunValue();
    // The program lives on in the tray: its menu's last row still ends it.
    ChooseTrayMenuRow(3);
    EXPECT_EQ(WaitExit(15000), 0);
}

}  // namespace
}  // namespace qx
