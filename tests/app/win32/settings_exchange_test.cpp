// Settings to a file and back through the tray menu and the standard file dialogs of the real
// program under Wine, and the same files through the Linux command qxkb (run natively from here):
// one format on both systems. Checked through the files, the model's database and the wire log.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "device/output_reports.h"
#include "storage/config_database.h"
#include "tests/app/win32/support/program_keys.h"
#include "tests/app/win32/support/running_program.h"
#include "tests/app/win32/support/tray_menu.h"

namespace qx {
namespace {

using namespace e2e;

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(static_cast<char>(c));
    return out;
}

// A Unix path as the program sees it.
std::wstring WindowsPathOf(const std::string& unixPath) { return WindowsPath(unixPath.c_str()); }

std::string ReadBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
}

// A folder of this test, as a Unix path (qxkb's side; the program gets it as a Windows one), gone
// with everything in it when the test ends.
class WorkFolder {
public:
    WorkFolder() : path_("/tmp/qxkb-exchange-" + std::to_string(GetCurrentProcessId())) {
        qxtest::RunUnixCommand({"rm", "-rf", path_});
        CreateDirectoryW(WindowsPathOf(path_).c_str(), nullptr);
    }
    ~WorkFolder() { qxtest::RunUnixCommand({"rm", "-rf", path_}); }
    std::string operator+(const char* name) const { return path_ + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The qxkb the native build made beside this one (tools/test.sh builds the sanitize preset first).
std::string NativeQxkb() {
    for (const char* candidate : {QX_SOURCE_DIR "/build/sanitize/bin/qxkb", QX_SOURCE_DIR "/build/native/bin/qxkb"}) {
        if (GetFileAttributesW(WindowsPath(candidate).c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    }
    return {};
}

// Runs qxkb on simulated keyboard 5 with its own data folder under `folder`; true on exit code 0.
bool RunQxkb(const WorkFolder& folder, std::vector<std::string> arguments) {
    std::vector<std::string> argv = {"env", "XDG_DATA_HOME=" + folder.Path() + "/xdg-data",
                                     "XDG_CONFIG_HOME=" + folder.Path() + "/xdg-config", NativeQxkb(), "--simulate", "5"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return qxtest::RunUnixCommand(argv);
}

// The file name box of a file dialog: the edit inside its name combo box (a ComboBoxEx32 that
// holds a combo box that holds the edit), or its plain name edit.
HWND FileNameBox(HWND dialog) {
    constexpr int kNameCombo = 0x47C, kNameEdit = 0x480;
    HWND edit = nullptr;
    if (HWND combo = GetDlgItem(dialog, kNameCombo)) {
        EnumChildWindows(
            combo,
            [](HWND w, LPARAM found) CALLBACK -> BOOL {
                wchar_t cls[16] = {};
                if (!GetClassNameW(w, cls, 16) || wcscmp(cls, L"Edit") != 0) return TRUE;
                *reinterpret_cast<HWND*>(found) = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&edit));
    }
    return edit ? edit : GetDlgItem(dialog, kNameEdit);
}

// Answers the open or save dialog that the tray row opened in the program `pid` as a user would:
// the path is typed into the file name box, which has the focus when the dialog opens, and Enter
// pressed.
bool AnswerFileDialog(DWORD pid, const std::wstring& path) {
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = VisibleProgramWindow(pid, L"#32770")) && FileNameBox(dialog); })) {
        ADD_FAILURE() << "no file dialog";
        return false;
    }
    // Keys go where the X server's focus is: the dialog must hold it before anything is typed.
    const auto xid = reinterpret_cast<uintptr_t>(GetPropW(dialog, L"__wine_x11_whole_window"));
    if (xid && !qxtest::RunUnixCommand({"sh", "-c",
                                        "i=0; until [ \"$(xdotool getwindowfocus 2>/dev/null)\" = " + std::to_string(xid) +
                                            " ]; do i=$((i+1)); [ $i -gt 500 ] && exit 1; sleep 0.02; done"})) {
        ADD_FAILURE() << "the file dialog never got the keyboard focus";
        return false;
    }
    if (!qxtest::TypeText(Narrow(path).c_str())) return false;
    HWND box = FileNameBox(dialog);
    if (!WaitFor([&] { return WindowText(box) == path; }, 5000)) {
        ADD_FAILURE() << "the file name box holds \"" << Narrow(WindowText(box)) << "\"";
        return false;
    }
    if (!qxtest::KeyPress("Return")) return false;
    return WaitFor([&] { return VisibleProgramWindow(pid, L"#32770") == nullptr; });
}

// The text of the message popup once it shows (empty when none showed), then waits until it has
// closed itself, so the next step starts without it.
std::wstring PopupText() {
    HWND box = nullptr;
    WaitFor([&] { return (box = FindWindowW(nullptr, L"QxKBMsgBox")) && IsWindowVisible(box); }, 20000);
    if (!box) return L"";
    const std::wstring text = WindowText(box);
    WaitFor([] {
        HWND b = FindWindowW(nullptr, L"QxKBMsgBox");
        return !b || !IsWindowVisible(b);
    });
    return text;
}

// Settings for type 5: an effect, a multimedia function, and a macro with its steps on a key
// (colours come from qxkb below: their rows exist once the program has loaded the layout).
void StoreSettings() {
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(DataDir(), ModelOf(5)));
    ASSERT_TRUE(db.SetConfigValue(1, L"lightmode", L"4"));
    ASSERT_GT(db.SetKeyMacro(MuteOn(1, 0x04)), 0);
    const int id = StoreTapMacro(db, 2);
    ASSERT_GT(id, 0);
    KeyMacroRow onB;
    onB.profile = 1;
    onB.keyCode = 0x05;
    onB.macroType = 602;
    onB.macroValue = id;
    onB.macroDesc = L"Tap";
    ASSERT_GT(db.SetKeyMacro(onB), 0);
}

std::wstring DatabasePath() { return DataDir() + L"db\\" + ModelOf(5) + L"_data.db"; }

class SettingsExchangeTest : public RunningProgramTest {
protected:
    // Exports through the tray menu into unixPath as a user would; the file's bytes, once the
    // program said it exported them.
    std::string ExportThroughTray(const std::string& unixPath) {
        const bool answered = ChooseTrayMenuRow(process_.dwProcessId, kTrayExport) &&
                              AnswerFileDialog(process_.dwProcessId, WindowsPathOf(unixPath));
        EXPECT_TRUE(answered);
        EXPECT_EQ(PopupText(), L"Settings exported.");
        return ReadBytes(WindowsPathOf(unixPath));
    }
    // Imports unixPath through the tray menu; the message the program showed.
    std::wstring ImportThroughTray(const std::string& unixPath) {
        const bool answered = ChooseTrayMenuRow(process_.dwProcessId, kTrayImport) &&
                              AnswerFileDialog(process_.dwProcessId, WindowsPathOf(unixPath));
        EXPECT_TRUE(answered);
        return answered ? PopupText() : L"";
    }
};

TEST_F(SettingsExchangeTest, WindowAndQxkbReadEachOthersFilesToTheSameRows) {
    ASSERT_FALSE(NativeQxkb().empty()) << "no native qxkb: build the sanitize or native preset first";
    const WorkFolder folder;
    StoreSettings();
    Start(L"5");

    // The window's export goes into qxkb, whose own export then says the same, byte for byte.
    const std::string fromWindow = ExportThroughTray(folder + "/window.json");
    ASSERT_NE(fromWindow.find("\"qxkb-settings\""), std::string::npos) << fromWindow;
    ASSERT_NE(fromWindow.find("\"Tap\""), std::string::npos) << "the macro went out";
    ASSERT_TRUE(RunQxkb(folder, {"import", folder + "/window.json"}));
    ASSERT_TRUE(RunQxkb(folder, {"export", folder + "/qxkb.json"}));
    EXPECT_EQ(ReadBytes(WindowsPathOf(folder + "/qxkb.json")), fromWindow);

    // The other way: qxkb changes the settings and exports them; the window imports the file,
    // sends it to the keyboard, and its own export of what it stored is the same file.
    ASSERT_TRUE(RunQxkb(folder, {"effect", "7"}));
    ASSERT_TRUE(RunQxkb(folder, {"colour", "00ff80", "F1", "F2"}));
    ASSERT_TRUE(RunQxkb(folder, {"assign", "C", "--combo", "Ctrl+A"}));
    ASSERT_TRUE(RunQxkb(folder, {"export", folder + "/from-qxkb.json"}));
    const std::string fromQxkb = ReadBytes(WindowsPathOf(folder + "/from-qxkb.json"));
    ASSERT_NE(fromQxkb, fromWindow);
    const size_t before = WireLines().size();
    EXPECT_EQ(ImportThroughTray(folder + "/from-qxkb.json"), L"Settings imported.");
    EXPECT_TRUE(WaitForWire(before, HexStart(BuildOutputLightEffect(5, 7)))) << "the keyboard gets the imported effect";
    EXPECT_EQ(StoredValue(5, 1, L"lightmode"), L"7");
    EXPECT_EQ(ExportThroughTray(folder + "/window-again.json"), fromQxkb);
}

TEST_F(SettingsExchangeTest, ABadFileIsRefusedWithItsMessageAndTheDatabaseStaysByteIdentical) {
    const WorkFolder folder;
    StoreSettings();
    Start(L"5");
    // A good file to start from: the window's own export.
    const std::string good = ExportThroughTray(folder + "/good.json");
    ASSERT_NE(good.find("\"QxKB74\""), std::string::npos);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring message;
    };
    const Case cases[] = {
        {"empty", "", L"Not a QxKB settings file. Nothing was imported."},
        {"cut short", good.substr(0, good.size() / 2), L"Not a QxKB settings file. Nothing was imported."},
        {"another format", replaced("\"qxkb-settings\"", "\"other-settings\""),
         L"Not a QxKB settings file. Nothing was imported."},
        {"a newer version", replaced("\"version\": 1", "\"version\": 2"),
         L"This settings file needs a newer QxKB. Nothing was imported."},
        {"another model", replaced("\"QxKB74\"", "\"QxKBRS40\""),
         L"This file is for the QxKBRS40, not for this keyboard. Nothing was imported."},
        {"a key the layout lacks", replaced("\"key\": \"0x04\"", "\"key\": \"0xEE\""),
         L"The file has a fault at profiles[0].functions[0].key. Nothing was imported."},
        {"a value out of range", replaced("\"value2\": 0", "\"value2\": 300"),
         L"The file has a fault at profiles[0].functions[0].value2. Nothing was imported."},
    };
    const std::wstring database = DatabasePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/bad.json";
        WriteBytes(WindowsPathOf(path), c.bytes);
        const std::string stored = ReadBytes(database);
        const size_t before = WireLines().size();
        EXPECT_EQ(ImportThroughTray(path), c.message);
        EXPECT_TRUE(ReadBytes(database) == stored) << "the database is untouched";
        EXPECT_EQ(WireLines().size(), before) << "nothing is sent";
    }
}

}  // namespace
}  // namespace qx
