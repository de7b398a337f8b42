// Holds the Wine desktop open while the tests run.
//
// The wineserver closes a desktop one second after its last ordinary process has gone: it posts
// WM_CLOSE to explorer, which takes the desktop window down and exits. Each test is a process of
// its own, so a test that starts more than a second after the previous one ended (a loaded
// machine, a slow discovery step) can meet a desktop that is being torn down: its window
// creation fails, or the process dies before reaching main. One process that stays on the desktop
// from the first test to the last keeps the desktop's user count above zero, so it never closes.
//
// It owns one hidden window (so the desktop and its explorer exist from the start) and sleeps in
// GetMessage until "wineserver -k" ends it with the run. It writes "ready" to the file named by
// its argument once the window exists, so the caller can wait for that instead of guessing.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"QxKBDesktopHold";
    if (!RegisterClassW(&wc)) return 2;
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) return 3;
    if (__argc > 1) {
        if (FILE* ready = _wfopen(__wargv[1], L"w")) {
            std::fputs("ready\n", ready);
            std::fclose(ready);
        }
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
