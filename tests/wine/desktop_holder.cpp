// Keeps Wine's desktop open for a whole test run.
//
// Wine closes a desktop about a second after the last process using it ends, and the next test
// program then waits for a new one; under load that handover has failed window creation for
// seconds at a time. Started once before the tests and ended with the wineserver, this process
// stays on the desktop, so every test finds it open.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ::GetDesktopWindow();  // joins the desktop
    // A message-only window is never shown and keeps this thread attached.
    ::CreateWindowExW(0, L"STATIC", L"qxkb desktop holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
    return 0;
}
