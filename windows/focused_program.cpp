/*
 * Reads what a window tells about its owner: the image file name of its process and its title.
 * Also sorts windows into the shell's own, the task switcher's and this process's own. The shell
 * and switcher tests compare the window's class name exactly against fixed lists.
 */
#include "windows/focused_program.h"

#include <cwchar>
#include <initializer_list>
#include <string>

namespace qx {

FocusedProgram ProgramOfWindow(HWND window) {
    FocusedProgram focused;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)) {
        std::wstring path(MAX_PATH, L'\0');
        // Long paths: grow once to the largest a path can be.
        DWORD size = static_cast<DWORD>(path.size());
        // When MAX_PATH characters are too few, the query fails with ERROR_INSUFFICIENT_BUFFER and
        // is repeated with a 32768-character buffer; a second failure leaves the path empty.
        if (!::QueryFullProcessImageNameW(process, 0, path.data(), &size) &&
            ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
            path.assign(32768, L'\0');
            size = static_cast<DWORD>(path.size());
            if (!::QueryFullProcessImageNameW(process, 0, path.data(), &size)) size = 0;
        }
        // On success size holds the characters written, without the terminating null, so the
        // resize trims the buffer to the path itself.
        path.resize(size);
        focused.program = ProgramFileName(path);
        ::CloseHandle(process);
    }
    const int length = ::GetWindowTextLengthW(window);
    if (length > 0) {
        // One more than the length for the terminating null; the resize keeps only the count
        // GetWindowTextW reports copied, which can be fewer.
        focused.title.assign(static_cast<size_t>(length) + 1, L'\0');
        focused.title.resize(static_cast<size_t>(::GetWindowTextW(window, focused.title.data(), length + 1)));
    }
    return focused;
}

namespace {
bool HasClassAmong(HWND window, std::initializer_list<const wchar_t*> classes) {
    wchar_t name[64] = {};
    if (::GetClassNameW(window, name, 64) == 0) return false;
    for (const wchar_t* c : classes)
        if (wcscmp(name, c) == 0) return true;
    return false;
}
}  // namespace

bool IsShellWindow(HWND window) {
    // Windows' taskbars and desktop, and the notification area Wine shows in a window of its own.
    return HasClassAmong(window, {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"Progman", L"WorkerW",
                                  L"__winex11_standalone_tray"});
}

bool IsPassingWindow(HWND window) {
    // Alt+Tab's list on Windows 7 to 11, and the task view.
    return HasClassAmong(window, {L"MultitaskingViewFrame", L"TaskSwitcherWnd", L"XamlExplorerHostIslandWindow",
                                  L"ForegroundStaging"});
}

bool IsOwnWindow(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId == ::GetCurrentProcessId();
}

}  // namespace qx
