// Benchmarks of the main window under Wine, each against a baseline measured in the same run:
//   start  start-up to the first painted frame of QxKBDriver.exe on a simulated P74, and its peak
//          memory, against qxkb-bare-window.exe (the same window painting one background image);
//   paint  in this process: a hover repaint of one effect button and a full repaint of the main
//          window, against a full repaint of the bare window;
//   keys   in this process: a click on a key to the painted key-function menu, and the choice of
//          Mute to the end of the type-5 send, against the send's own pauses;
// The CPU time of both idle is measured from outside (tools/bench-window.sh): Wine reports no
// times for other processes.
// Usage: qxkb-window-bench.exe start [runs] | paint [frames] | keys [runs]
#include "bench/counting_pause_clock.h"
#include "resources/keyboard_layout.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "bench/windows/bare_window.h"
#include "platform/pause_clock.h"
#include "sim/wire_log.h"
#include "storage/config_database.h"
#include "tests/toolkit/support/real_input.h"
#include "toolkit/controls/menu_layout.h"
#include "toolkit/core/step_trace.h"
#include "windows/first_frame_signal.h"
#include "windows/key_function_menu.h"
#include "window_rules/key_menu_rules.h"
#include "window_rules/lighting_page_layout.h"
#include "windows/qxkb_main_dlg.h"
#include "windows/main_window_host.h"
#include "windows/program_services.h"


// windows.h names a function of its own LoadKeyboardLayout; the layout loader (declared before
// windows.h) is meant here.
#undef LoadKeyboardLayout

namespace {

double Now() {
    LARGE_INTEGER f, t;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::wstring BinDir() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir = path;
    return dir.substr(0, dir.find_last_of(L'\\') + 1);
}

// --- other processes ------------------------------------------------------------------------

struct Child {
    PROCESS_INFORMATION process = {};
    double firstFrameMs = -1;   // from CreateProcess to the end of the first WM_PAINT
    double peakWorkingSetMb = 0;
    double peakPrivateMb = 0;
};

// Starts a program and waits (bounded) for the event it sets after its first painted frame.
Child Launch(const std::wstring& exe) {
    Child child;
    static int serial = 0;
    const std::wstring eventName = L"QxKBFirstFrame" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                                   std::to_wstring(++serial);
    HANDLE firstFrame = ::CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ::SetEnvironmentVariableW(qx::kFirstFrameEventVariable, eventName.c_str());
    STARTUPINFOW si = {sizeof si};
    std::wstring command = L"\"" + exe + L"\"";
    const double start = Now();
    if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &child.process)) {
        std::fwprintf(stderr, L"cannot start %ls\n", exe.c_str());
        ::CloseHandle(firstFrame);
        return child;
    }
    if (::WaitForSingleObject(firstFrame, 60000) == WAIT_OBJECT_0) child.firstFrameMs = Now() - start;
    ::CloseHandle(firstFrame);
    PROCESS_MEMORY_COUNTERS memory = {sizeof memory};
    if (::GetProcessMemoryInfo(child.process.hProcess, &memory, sizeof memory)) {
        child.peakWorkingSetMb = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
        child.peakPrivateMb = static_cast<double>(memory.PeakPagefileUsage) / (1024.0 * 1024.0);
    }
    return child;
}

enum class Shown { Either, Yes, No };

// The first top-level window of process `pid` with that class and title (null: any) that is
// shown, or hidden, as asked.
HWND FindWindowOf(DWORD pid, const wchar_t* className, const wchar_t* title, Shown shown) {
    struct Query {
        DWORD pid;
        const wchar_t* className;
        const wchar_t* title;
        Shown shown;
        HWND found;
    } query{pid, className, title, shown, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto* q = reinterpret_cast<Query*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner != q->pid) return TRUE;
            wchar_t text[64] = {};
            if (q->className && (!::GetClassNameW(window, text, 64) || std::wcscmp(text, q->className) != 0))
                return TRUE;
            if (q->title && (::GetWindowTextW(window, text, 64), std::wcscmp(text, q->title) != 0)) return TRUE;
            if (q->shown != Shown::Either && (::IsWindowVisible(window) != FALSE) != (q->shown == Shown::Yes))
                return TRUE;
            q->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND WindowOf(const Child& child, const wchar_t* title) {
    return FindWindowOf(child.process.dwProcessId, nullptr, title, Shown::Either);
}

// The program's own exit request; a program that does not end in time is killed.
void Stop(Child& child, const wchar_t* title) {
    if (!child.process.hProcess) return;
    if (HWND window = WindowOf(child, title)) ::PostMessageW(window, qx::kMessageExitRequest, 0, qx::kExitRequestCode);
    if (::WaitForSingleObject(child.process.hProcess, 15000) != WAIT_OBJECT_0) ::TerminateProcess(child.process.hProcess, 9);
    ::CloseHandle(child.process.hProcess);
    ::CloseHandle(child.process.hThread);
    child.process = {};
}

int RunStart(int runs) {
    const std::wstring program = BinDir() + L"QxKBDriver.exe", bare = BinDir() + L"qxkb-bare-window.exe";
    if (!::GetEnvironmentVariableW(L"QXKB_SIMULATED_KEYBOARD", nullptr, 0))
        ::SetEnvironmentVariableW(L"QXKB_SIMULATED_KEYBOARD", L"5");
    std::vector<double> programMs, bareMs, programMb, bareMb, programPrivate, barePrivate;
    // The first round warms the file cache and creates the database; it is not counted.
    for (int round = 0; round <= runs; ++round) {
        Child b = Launch(bare);
        Stop(b, L"QxKBBareWindow");
        Child p = Launch(program);
        Stop(p, L"QxKBMainDlg");
        if (round == 0) continue;
        if (b.firstFrameMs < 0 || p.firstFrameMs < 0) {
            std::fprintf(stderr, "a first frame never came\n");
            return 1;
        }
        bareMs.push_back(b.firstFrameMs);
        programMs.push_back(p.firstFrameMs);
        bareMb.push_back(b.peakWorkingSetMb);
        programMb.push_back(p.peakWorkingSetMb);
        barePrivate.push_back(b.peakPrivateMb);
        programPrivate.push_back(p.peakPrivateMb);
    }
    const double pm = Median(programMs), bm = Median(bareMs);
    std::printf("start-up to first frame (median of %d): program %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.15)\n",
                runs, pm, bm, pm / bm);
    const double pw = Median(programMb), bw = Median(bareMb), pp = Median(programPrivate), bp = Median(barePrivate);
    std::printf("peak working set: program %.1f MB, bare window %.1f MB, ratio %.2f (goal <= 1.14)\n", pw, bw, pw / bw);
    std::printf("peak private bytes: program %.1f MB, bare window %.1f MB, ratio %.2f\n", pp, bp, pp / bp);
    return 0;
}

// --- in this process ------------------------------------------------------------------------

void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

template <typename F>
double MsPerFrame(int frames, F frame) {
    frame();
    const double start = Now();
    for (int i = 0; i < frames; ++i) frame();
    return (Now() - start) / frames;
}

double FullRepaint(HWND window, int frames) {
    return MsPerFrame(frames, [&] {
        ::InvalidateRect(window, nullptr, FALSE);
        ::UpdateWindow(window);
    });
}

// The program's start-up in this process (as its entry point does it), on a simulated P74
// unless QXKB_SIMULATED_KEYBOARD says otherwise; the main window is created, centred and shown.
class ProgramInProcess {
public:
    ProgramInProcess() : services_(PrepareEnvironment(), clock) {}
    ~ProgramInProcess() {
        if (host_) {
            ::DestroyWindow(host_->Handle());
            Pump();
            host_.reset();
        }
    }
    HWND ShowMainWindow() {
        host_ = qx::CreateMainWindow(services_.Registry(), services_.Simulator());
        HWND main = host_->Handle();
        ::SetWindowPos(main, nullptr, (GetSystemMetrics(SM_CXSCREEN) - 1060) / 2,
                       (GetSystemMetrics(SM_CYSCREEN) - 720) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::ShowWindow(main, SW_SHOW);
        ::UpdateWindow(main);
        Pump();
        return main;
    }
    qx::sim::WireLog* Wire() { return services_.Wire(); }
    // The main window for the program's own modal run.
    std::unique_ptr<qx::MainWindowHost> CreateMain() {
        return qx::CreateMainWindow(services_.Registry(), services_.Simulator());
    }

    qx::bench::CountingPauseClock clock;  // before the services, which send through it

private:
    // A simulated P74 unless the caller chose keyboards; the module the toolkit loads from.
    static HINSTANCE PrepareEnvironment() {
        // The C runtime's copy of the environment is what the backend choice reads.
        if (!std::getenv("QXKB_SIMULATED_KEYBOARD")) _putenv("QXKB_SIMULATED_KEYBOARD=5");
        SetProcessDPIAware();
        return ::GetModuleHandleW(nullptr);
    }

    qx::ProgramServices services_;
    std::unique_ptr<qx::MainWindowHost> host_;
};

double BareFullRepaint(int frames) {
    qxbench::BareWindow bare;
    HWND window = bare.CreateBare();
    bare.CenterWindow(nullptr);
    Pump();
    const double ms = FullRepaint(window, frames);
    bare.DestroyWindow();
    Pump();
    return ms;
}

int RunPaint(int frames) {
    ProgramInProcess program;
    const double bareFull = BareFullRepaint(frames);
    HWND main = program.ShowMainWindow();
    const double mainFull = FullRepaint(main, frames);

    // The pointer alternately on the first effect button and just above it: each move changes
    // that one button's look and repaints its rectangle.
    const qx::LightEffectFamily& family = *qx::LightEffectFamilyOf(5);
    const qx::LayoutRect button = qx::LightEffectButtonRect(family, family.firstId);
    const LPARAM on = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const LPARAM off = MAKELPARAM((button.left + button.right) / 2, button.top - 4);
    int n = 0, repainted = 0;
    // First untimed, to see that each move asks for a repaint (the question is a request to the
    // window server of its own, which is no part of the repaint).
    for (int i = 0; i < frames * 2 + 1; ++i) {
        ::SendMessageW(main, WM_MOUSEMOVE, 0, (n++ % 2) ? off : on);
        RECT dirty;
        if (::GetUpdateRect(main, &dirty, FALSE)) ++repainted;
        ::UpdateWindow(main);
    }
    const double hover = MsPerFrame(frames * 2, [&] {
        ::SendMessageW(main, WM_MOUSEMOVE, 0, (n++ % 2) ? off : on);
        ::UpdateWindow(main);
    });
    std::printf("bare background full repaint: %.3f ms\n", bareFull);
    std::printf("main window full repaint:     %.3f ms, ratio %.2f\n", mainFull, mainFull / bareFull);
    std::printf("effect button hover repaint:  %.3f ms, ratio %.2f (%d of %d moves repainted)\n", hover,
                hover / bareFull, repainted, frames * 2 + 1);
    return 0;
}

// Where the main window's keyboard view places a key of the P74: the view's corner and the
// section's key offset added to the key's rectangle, read with the program's own layout loader.
class KeyFinder : public qx::KeyboardLayoutView {
public:
    explicit KeyFinder(const wchar_t* name) : name_(name) {}
    void ClearItem() override {}
    void SetRect(const qx::LayoutRect& rect) override { view_ = rect; }
    void SetKeyboardImage(const std::wstring&) override {}
    void SetKeyPosition(int x, int y) override { offset_ = {x, y}; }
    int AddKeyItem(const wchar_t* name, const wchar_t*, uint32_t, const qx::LayoutRect& r) override {
        if (name && name_ == name)
            centre = {view_.left + offset_.x + (r.left + r.right) / 2, view_.top + offset_.y + (r.top + r.bottom) / 2};
        return 0;
    }
    POINT centre{};

private:
    std::wstring name_;
    qx::LayoutRect view_;
    POINT offset_{};
};

POINT KeyCentre(const wchar_t* name) {
    KeyFinder finder(name);
    qx::ConfigDatabase noDatabase;  // closed: the loader stores nothing
    qx::KeyboardLayoutTables tables;
    qx::LoadKeyboardLayout({qx::KeyboardLayoutFilePath(BinDir()), qx::LayoutSectionForDevice(5, qx::kInitialLayoutSection),
                            5, 1},
                           finder, noDatabase, tables);
    return finder.centre;
}

// Moments taken on the window's own thread, so that the measuring thread's timing (it waits for
// xdotool to end, for one) does not enter the figures. They are noted by window procedures put in
// front of the program's own rather than by hooks: Wine asks its server at every hooked message,
// which would add a hundred round trips to the path being measured.
std::atomic<double> g_pressTaken{0};
std::atomic<double> g_menuPainted{0};
std::atomic<double> g_choiceTaken{0};
std::atomic<double> g_lastWrite{0};
WNDPROC g_mainProc = nullptr;

// The press, and the posted choice of a submenu row, as the main window receives them.
LRESULT CALLBACK NoteTaken(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN && g_pressTaken == 0) {
        g_pressTaken = Now();
        QxUI::TraceStep("bench.press");
    }
    if (msg == qx::kMessageKeySubmenu && wParam == 2 && g_choiceTaken == 0) g_choiceTaken = Now();
    return ::CallWindowProcW(g_mainProc, window, msg, wParam, lParam);
}

// The key menu on the screen after the press: the end of its showing (the window is mapped by
// then) and of any paint after it. A menu given its picture before it is shown needs none. The
// measuring thread sleeps on the event meanwhile: asking the window system in a loop would take
// its share of the server from the window being measured.
std::atomic<bool> g_menuWatched{false};
std::atomic<double> g_menuShown{0};
HWND g_menuWindow = nullptr;
WNDPROC g_menuProc = nullptr;
HANDLE g_menuEvent = nullptr;
LRESULT CALLBACK NoteMenuShownAndPainted(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ::CallWindowProcW(g_menuProc, window, msg, wParam, lParam);
    if (g_menuWatched && g_pressTaken > 0) {
        if (msg == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)) {
            g_menuShown = Now();
            ::SetEvent(g_menuEvent);
        }
        if (msg == WM_PAINT && ::IsWindowVisible(window)) {
            g_menuPainted = Now();
            ::SetEvent(g_menuEvent);
        }
    }
    return result;
}

// Waits, with a bound, until the key menu is shown and no paint of it is still asked for once
// the window's thread has ended the click's handling.
bool AwaitMenuOnScreen(HWND main) {
    const double start = Now();
    auto left = [&] { return static_cast<DWORD>(std::max(0.0, 5000 - (Now() - start))); };
    for (;;) {
        if (::WaitForSingleObject(g_menuEvent, left()) != WAIT_OBJECT_0) return false;
        if (g_menuShown == 0) continue;
        // Answered only once the click's handling is over.
        ::SendMessageW(main, WM_NULL, 0, 0);
        if (!::GetUpdateRect(g_menuWindow, nullptr, FALSE)) return true;
    }
}

// The program's hidden key menu, kept between uses; null while it is not made.
HWND KeptMenu() {
    return FindWindowOf(::GetCurrentProcessId(), L"QxKBMenuWnd", L"Menu Window", Shown::No);
}

// A visible window of this process with that class (hidden menu windows may exist too).
HWND VisibleWindow(const wchar_t* className) {
    return FindWindowOf(::GetCurrentProcessId(), className, nullptr, Shown::Yes);
}

// Waits, with a bound, until done() holds; this thread owns no window.
template <typename F>
bool WaitUntil(F done, double ms = 5000) {
    const double start = Now();
    while (!done()) {
        if (Now() - start > ms) return false;
        ::Sleep(1);
    }
    return true;
}

// The measurements run beside the window's own modal loop, as the program runs it: real clicks
// from xdotool, the window watched from this thread.
struct KeyFigures {
    // The menu after a click in the active window, and after a click that also activates it.
    std::vector<double> open, openActivating, send, pauses;
    std::string failure;
};

void MeasureKeys(HWND main, const POINT (&keys)[2], int runs, qx::bench::CountingPauseClock& clock, KeyFigures& out) {
    if (!WaitUntil([&] { return ::IsWindowVisible(main) != FALSE; })) {
        out.failure = "the main window did not show";
        return;
    }
    g_mainProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoteTaken)));
    g_menuEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    for (int i = 0; i < runs && out.failure.empty(); ++i) {
        // Two keys in turn: a click on the key that is already selected selects nothing.
        const POINT key = keys[i % 2];
        if (!qxtest::MoveTo(main, key.x, key.y)) {
            out.failure = "xdotool failed";
            break;
        }
        // Mostly a click in the window the user is working in. On this display nothing but
        // Wine's own tray window is left to take the activation when the confirmation closes
        // (on a desktop it returns to the main window), so it is given back here, and its
        // repaint done, first, in six rounds of eight; in the other two the click activates it.
        if ((i / 2) % 4 != 3) {
            ::SetForegroundWindow(main);
            if (!WaitUntil([&] {
                    ::SendMessageW(main, WM_NULL, 0, 0);
                    return ::GetForegroundWindow() == main && !::GetUpdateRect(main, nullptr, FALSE);
                })) {
                out.failure = "round " + std::to_string(i) + ": the main window did not become active";
                break;
            }
        }
        const bool wasActive = ::GetForegroundWindow() == main;
        // The menu kept hidden after the first frame, or made again since: watched from now on.
        HWND kept = nullptr;
        if (!WaitUntil([&] { return (kept = KeptMenu()) != nullptr; })) {
            out.failure = "round " + std::to_string(i) + ": no key menu is kept ready";
            break;
        }
        if (kept != g_menuWindow) {
            g_menuWindow = kept;
            g_menuProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(kept, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoteMenuShownAndPainted)));
        }
        g_pressTaken = 0;
        g_menuShown = 0;
        g_menuPainted = 0;
        ::ResetEvent(g_menuEvent);
        g_menuWatched = true;
        // From the moment the program takes the press from its queue to the moment the menu is
        // on the screen with its picture: the end of its first paint, or of its showing when its
        // picture was handed over before.
        if (!qxtest::RunXdotool({"click", "1"})) {
            out.failure = "xdotool failed";
            break;
        }
        const bool shown = AwaitMenuOnScreen(main);
        g_menuWatched = false;
        if (!shown) {
            out.failure = "round " + std::to_string(i) + std::string(": the menu did not open: ") +
                          (VisibleWindow(L"QxKBMenuWnd") ? "shown" : "not shown") +
                          (g_pressTaken > 0 ? ", press seen" : ", no press seen");
            break;
        }
        (wasActive ? out.open : out.openActivating)
            .push_back(std::max(g_menuShown.load(), g_menuPainted.load()) - g_pressTaken);
        // What the menus post when Multimedia is pointed at and Mute is clicked.
        ::SendMessageW(main, qx::kMessageKeyMenu, 11, qx::kCategoryMultimedia);
        clock.pausedMs = 0;
        g_lastWrite = 0;
        g_choiceTaken = 0;
        ::PostMessageW(main, qx::kMessageKeySubmenu, 2, 636);
        // The send is over once no report followed the last one for 300 ms.
        if (!WaitUntil([&] { return g_lastWrite > 0 && Now() - g_lastWrite > 300; })) {
            out.failure = "nothing was sent";
            break;
        }
        out.send.push_back(g_lastWrite - g_choiceTaken);
        out.pauses.push_back(clock.pausedMs);
        // The confirmation closes itself after about two seconds.
        WaitUntil([&] {
            HWND box = ::FindWindowW(nullptr, L"QxKBMsgBox");
            return !box || !::IsWindowVisible(box);
        }, 10000);
        // Its modal loop has given the main window back once the window answers and is enabled.
        ::SendMessageW(main, WM_NULL, 0, 0);
        WaitUntil([&] { return ::IsWindowEnabled(main) != FALSE; });
    }
    if (g_menuWindow && ::IsWindow(g_menuWindow))
        ::SetWindowLongPtrW(g_menuWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_menuProc));
    ::SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mainProc));
    ::CloseHandle(g_menuEvent);
    g_menuEvent = nullptr;
}

// Creating, showing and painting a layered popup of the key menu's size with its background:
// the key menu's own baseline. Median of `runs`, each popup destroyed before the next.
double BarePopupShown(int runs, POINT at) {
    // The first-level menu's height: its seven rows as the toolkit lays them out.
    const int menuHeight = QxUI::LayoutMenuColumn(QxUI::MenuMetrics{36, 10, true, 12, 12}, 180, 12,
                                                  std::vector<QxUI::MenuRowShape>(7, {true, false}))
                               .height;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        qxbench::BarePopup popup;
        const double start = Now();
        if (!popup.CreateShown(nullptr, at, 180, menuHeight)) return -1;
        ms.push_back(Now() - start);
        popup.DestroyWindow();
        Pump();
    }
    return Median(ms);
}

// One synced commit of the model's database, as the assignment makes it: a key function stored
// in a scratch database of the same schema. Median of `runs`.
double SyncedCommit(int runs) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"qxkb-commit-bench-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ::CreateDirectoryW((folder + L"\\db").c_str(), nullptr);
    std::vector<double> ms;
    {
        qx::ConfigDatabase database;
        if (!database.OpenForModel(folder, L"Bench")) return -1;
        qx::KeyMacroRow row;
        row.profile = 1;
        row.macroType = 2;
        row.macroDesc = L"Mute";
        for (int i = 0; i <= runs; ++i) {
            row.keyCode = 4 + i % 2;
            row.macroValue = i;
            const double start = Now();
            database.SetKeyMacro(row);
            if (i > 0) ms.push_back(Now() - start);  // the first one also prepares the statement
        }
        database.CloseDatabase();
    }
    const std::wstring file = qx::ConfigDatabaseFilePath(folder, L"Bench");
    ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW((folder + L"\\db").c_str());
    ::RemoveDirectoryW(folder.c_str());
    return Median(ms);
}

// A click on a key to the first painted frame of the key-function menu, and the choice of
// Multimedia > Mute to the end of the type-5 key-map send, against the send's own pauses.
int RunKeys(int runs) {
    ProgramInProcess program;
    const double bareFull = BareFullRepaint(50);
    const double barePopup = BarePopupShown(runs, POINT{200, 200});
    const double commit = SyncedCommit(20);
    const POINT keys[2] = {KeyCentre(L"A"), KeyCentre(L"S")};
    if (!keys[0].x || !keys[1].x) {
        std::fprintf(stderr, "the layout has no key A or S\n");
        return 1;
    }
    auto host = program.CreateMain();
    qx::sim::WireLog* wire = program.Wire();
    if (!host || !wire) {
        std::fprintf(stderr, "the keys benchmark needs the simulated keyboard\n");
        return 1;
    }
    wire->SetSink([](const qx::sim::WireEvent& e) {
        if (e.kind != qx::sim::WireKind::Write) return;
        g_lastWrite = Now();
        QxUI::TraceStep("wire.write");
    });
    HWND main = host->Handle();
    KeyFigures figures;
    std::thread measure([&] {
        MeasureKeys(main, keys, runs, program.clock, figures);
        if (!figures.failure.empty()) {
            std::fprintf(stderr, "%s\n", figures.failure.c_str());
        } else {
            const double o = Median(figures.open), sd = Median(figures.send), p = Median(figures.pauses);
            std::printf("bare background full repaint:   %.2f ms\n", bareFull);
            std::printf("bare layered popup shown:       %.2f ms (created, shown and painted)\n", barePopup);
            std::printf("click on a key -> menu painted: %.2f ms, ratio %.2f to the bare popup (goal <= 1.5), "
                        "%.2f to the bare repaint (goal <= 2)\n", o, o / barePopup, o / bareFull);
            if (!figures.openActivating.empty()) {
                const double a = Median(figures.openActivating);
                std::printf("  the click also activating it:  %.2f ms, ratio %.2f to the bare repaint (%zu rounds)\n", a,
                            a / bareFull, figures.openActivating.size());
            }
            std::printf("one synced commit:              %.2f ms\n", commit);
            std::printf("Mute taken -> end of the send:  %.2f ms, the send's own pauses %.0f ms, over pauses + commit "
                        "%.2f ms (goal <= 3)\n", sd, p, sd - p - commit);
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // The program's exit request ends the process from the window's thread.
        ::PostMessageW(main, qx::kMessageExitRequest, 0, qx::kExitRequestCode);
    });
    qx::RunMainWindowModal(*host);
    measure.join();
    return figures.failure.empty() ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    const int count = argc > 2 ? _wtoi(argv[2]) : 0;
    if (mode == L"start") return RunStart(count > 0 ? count : 5);
    if (mode == L"paint") return RunPaint(count > 0 ? count : 50);
    if (mode == L"keys") return RunKeys(count > 0 ? count : 5);
    std::fprintf(stderr, "usage: qxkb-window-bench start [runs] | paint [frames] | keys [runs]\n");
    return 2;
}
