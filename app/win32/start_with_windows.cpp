/*
 * Keeps the per-user Run value that starts the program at login, and reads back the argument that
 * value passes. StartWithWindowsCommand builds the stored text from an executable path.
 * SetStartWithWindows writes that text for this process's own module path, or deletes the value.
 * StartsWithWindows only tests that a string value exists. HasTrayArgument parses the command line
 * that wWinMain receives, the one the stored command feeds with "/tray".
 */
#include "app/win32/start_with_windows.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "app/win32/single_instance.h"

namespace qx {

const wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kTrayArgument[] = L"/tray";

std::wstring StartWithWindowsCommand(const std::wstring& exePath) {
    // The quotes keep a path with spaces as one argument: C:\Apps\Q x.exe gives "C:\Apps\Q x.exe"
    // /tray.
    return L"\"" + exePath + L"\" " + kTrayArgument;
}

bool StartsWithWindows() {
    // With no output buffer this only checks presence; a value of any type other than REG_SZ fails
    // the type filter and reads as off.
    return RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, kAppKeyName, RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

namespace {
std::wstring OwnExecutablePath() {
    // Paths can be longer than MAX_PATH; grow until the whole one fits.
    std::vector<wchar_t> path(MAX_PATH);
    while (true) {
        // A truncated path comes back with a length equal to the buffer size, so only a length
        // below it means the whole path fitted.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return std::wstring(path.data(), length);
        // Doubling from 260 reaches 33280, past the 32768-character path limit, so the loop ends
        // there with an empty result.
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}
}  // namespace

bool SetStartWithWindows(bool on) {
    HKEY key = nullptr;
    // Opens the Run key for writing only, creating it if absent.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    LONG result;
    if (on) {
        const std::wstring exe = OwnExecutablePath();
        if (exe.empty()) {
            RegCloseKey(key);
            return false;
        }
        const std::wstring command = StartWithWindowsCommand(exe);
        // The byte count includes the terminating null: 10 characters store 22 bytes.
        result = RegSetValueExW(key, kAppKeyName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    } else {
        result = RegDeleteValueW(key, kAppKeyName);
        // An absent value already matches "off", so it counts as success.
        if (result == ERROR_FILE_NOT_FOUND) result = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool HasTrayArgument(const wchar_t* commandLine) {
    // A null or empty line is answered without parsing, since CommandLineToArgvW reads an empty
    // string as the program's own path.
    if (!commandLine || !*commandLine) return false;
    int count = 0;
    // CommandLineToArgvW reads its first item as the program's path; a leading placeholder keeps
    // the arguments of wWinMain's command line (which lacks the path) read as arguments.
    const std::wstring line = std::wstring(L"x ") + commandLine;
    LPWSTR* args = CommandLineToArgvW(line.c_str(), &count);
    if (!args) return false;
    bool found = false;
    // Index 0 is the placeholder; the comparison ignores case, so "/TRAY" matches too.
    for (int i = 1; i < count && !found; ++i) found = lstrcmpiW(args[i], kTrayArgument) == 0;
    // The argument array is one LocalAlloc block and is freed in one call.
    LocalFree(args);
    return found;
}

}  // namespace qx
