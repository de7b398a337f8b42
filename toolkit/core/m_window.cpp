/*
 * Binds an object to a native window and wraps the calls made on it. Create registers either the
 * object's own class or a superclass of an existing class, then passes the object as the creation
 * parameter. The static procedures find the object again through GWLP_USERDATA (own class) or a
 * window property (superclass). Route attaches the object at WM_NCCREATE, detaches it at
 * WM_NCDESTROY and hands all other messages to the virtual OnWindowMessage, which by default calls
 * the previous procedure. The wrappers do nothing and return a failure value once IsLive is false;
 * ShowModal runs a nested message loop with the owner disabled.
 */
#include "toolkit/core/m_window.h"
#include "toolkit/core/step_trace.h"

#include "toolkit/core/manager.h"

namespace QxUI {

namespace {
// Name of the window property under which superclassed windows keep their object pointer.
const wchar_t kControlProperty[] = L"Control";
}

// m_oldWndProc stays DefWindowProcW for the object's own class; RegisterSuperClass replaces it
// with the superclassed class's procedure.
MWindow::MWindow() : m_hParent(nullptr), m_hWnd(nullptr), m_oldWndProc(::DefWindowProcW) {}

MWindow::~MWindow() { DetachAndDestroy(); }

// Clears m_hWnd and the stored pointer before DestroyWindow, so the messages DestroyWindow sends
// find no object and never reach this object's handlers.
void MWindow::DetachAndDestroy() {
    if (!IsLive()) return;
    HWND hwnd = m_hWnd;
    m_hWnd = nullptr;
    // Removed only while it still points at this object, so a pointer stored by another object is
    // left in place.
    if (::GetPropW(hwnd, kControlProperty) == this) ::RemovePropW(hwnd, kControlProperty);
    if (reinterpret_cast<MWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)) == this)
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // A superclassed system window still needs its own procedure for the rest of its life.
    if (m_oldWndProc != ::DefWindowProcW)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldWndProc));
    ::DestroyWindow(hwnd);
}

// Used both to register and to create the window, so an override gives a subclass its own native
// class.
const wchar_t* MWindow::GetWindowClassName() const { return L"MWindow"; }
// NULL selects the object's own class; a name makes Create superclass that class instead.
const wchar_t* MWindow::GetSuperClassName() const { return nullptr; }

// A null handle and the value -1 both count as no window here.
BOOL MWindow::ShowWindow(int nCmdShow) {
    if (!m_hWnd || m_hWnd == reinterpret_cast<HWND>(-1)) return 0;
    return ::ShowWindow(m_hWnd, nCmdShow);
}

LRESULT MWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_oldWndProc, m_hWnd, msg, wParam, lParam);
}

// A TRUE return makes ShowModal skip translating and dispatching that message.
BOOL MWindow::PreTranslateMessage(MSG*) { return FALSE; }
// Create calls this after CreateWindowExW returns, also when creation failed.
BOOL MWindow::OnInitDialog() { return TRUE; }
// Called last at WM_NCDESTROY with the old handle, after m_hWnd is already NULL.
void MWindow::OnDestroyMessage(HWND) {}

// IsWindow also rejects a handle whose window was destroyed elsewhere.
BOOL MWindow::IsLive() const { return m_hWnd && ::IsWindow(m_hWnd); }

// An already registered class counts as success, so every Create of a class after the first still
// proceeds.
BOOL MWindow::RegisterWindowClass() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = Manager::m_hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    if (::RegisterClassExW(&wc)) return TRUE;
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? TRUE : FALSE;
}

// Looks the base class up among system classes first, then in this module, and copies its whole
// class description.
BOOL MWindow::RegisterSuperClass() {
    const wchar_t* super = GetSuperClassName();
    if (!super) return FALSE;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    if (!::GetClassInfoExW(nullptr, super, &wc) && !::GetClassInfoExW(Manager::m_hInstance, super, &wc))
        return FALSE;
    // Saved before registering, so this object still forwards to the base procedure when the class
    // already exists.
    m_oldWndProc = wc.lpfnWndProc;
    wc.lpfnWndProc = ControlProc;
    wc.hInstance = Manager::m_hInstance;
    wc.lpszClassName = GetWindowClassName();
    if (::RegisterClassExW(&wc)) return TRUE;
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? TRUE : FALSE;
}

HWND MWindow::Create(HWND parent) {
    // Default title and style with an 800 by 600 rectangle at the origin.
    return Create(parent, L"PnClient", 0x80B, 0, CRect(0, 0, 800, 600), nullptr);
}

HWND MWindow::Create(HWND parent, CRect rect) { return Create(parent, L"PnClient", 0x80B, 0, rect, nullptr); }

HWND MWindow::Create(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rect) {
    return Create(parent, title, style, exStyle, rect, nullptr);
}

HWND MWindow::Create(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rect, HMENU menu) {
    // A second Create on a live object creates nothing and returns the existing handle.
    if (IsLive()) return m_hWnd;
    m_hParent = parent;
    BOOL registered = GetSuperClassName() ? RegisterSuperClass() : RegisterWindowClass();
    if (!registered) return nullptr;
    TraceStep("window.create");
    // Passing this as the creation parameter is what lets Route attach the object at WM_NCCREATE,
    // before WM_CREATE.
    HWND hwnd = ::CreateWindowExW(exStyle, GetWindowClassName(), title, style, rect.left, rect.top, rect.Width(),
                                  rect.Height(), parent, menu, Manager::m_hInstance, this);
    TraceStep("window.created", reinterpret_cast<LONG_PTR>(hwnd));
    // WM_NCCREATE already stored the handle; a failed creation leaves NULL.
    const DWORD error = hwnd ? 0 : ::GetLastError();
    m_hWnd = hwnd;
    OnInitDialog();
    TraceStep("window.initialised");
    // The caller of a failed creation asks GetLastError() why, whatever OnInitDialog did since.
    if (!hwnd) ::SetLastError(error);
    return m_hWnd;
}

// Loads the same icon resource at the system's large and small icon sizes; a failed load sends a
// NULL icon.
void MWindow::SetIcon(UINT resourceId) {
    if (!IsLive()) return;
    HICON big = static_cast<HICON>(::LoadImageW(Manager::m_hInstance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                                ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), 0));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    HICON small = static_cast<HICON>(::LoadImageW(Manager::m_hInstance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                                  ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

DWORD MWindow::GetStyle() const { return IsLive() ? static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)) : 0; }
DWORD MWindow::GetExStyle() const { return IsLive() ? static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)) : 0; }

// FALSE both without a window and when the new value equals the old one, so FALSE does not always
// mean failure; for example old 0x10 with remove 0x10 and add 0x10 changes nothing. The
// SetWindowPos call keeps position, size, order and activation, so only the caller's flags, such
// as SWP_FRAMECHANGED, take effect.
static BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags) {
    if (!hwnd || !::IsWindow(hwnd)) return FALSE;
    DWORD old = static_cast<DWORD>(::GetWindowLongW(hwnd, index));
    DWORD value = (old & ~remove) | add;
    if (value == old) return FALSE;
    ::SetWindowLongW(hwnd, index, static_cast<LONG>(value));
    if (swpFlags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL MWindow::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) { return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags); }
BOOL MWindow::ModifyExStyle(DWORD remove, DWORD add, UINT swpFlags) { return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags); }

BOOL MWindow::GetClientRect(RECT* rect) const { return IsLive() && rect ? ::GetClientRect(m_hWnd, rect) : FALSE; }
BOOL MWindow::GetWindowRect(RECT* rect) const { return IsLive() && rect ? ::GetWindowRect(m_hWnd, rect) : FALSE; }
BOOL MWindow::SetWindowTextW(const wchar_t* text) { return IsLive() ? ::SetWindowTextW(m_hWnd, text) : FALSE; }

// Empties text first, so text is empty on every early return.
int MWindow::GetWindowTextW(CString& text) const {
    text.Empty();
    if (!IsLive()) return 0;
    int n = ::GetWindowTextLengthW(m_hWnd);
    if (n <= 0) return 0;
    std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
    // got can be smaller than the reported length, so it alone sets the copied length and the
    // return value.
    int got = ::GetWindowTextW(m_hWnd, &buffer[0], n + 1);
    text = CString(buffer.c_str(), static_cast<size_t>(got > 0 ? got : 0));
    return got;
}

// -1 without a window, so an empty title (0) is told apart.
int MWindow::GetWindowTextLengthW() const { return IsLive() ? ::GetWindowTextLengthW(m_hWnd) : -1; }
BOOL MWindow::EnableWindow(BOOL enable) { return IsLive() ? ::EnableWindow(m_hWnd, enable) : FALSE; }
BOOL MWindow::IsWindowEnabled() const { return IsLive() ? ::IsWindowEnabled(m_hWnd) : FALSE; }
BOOL MWindow::IsWindowVisible() const { return IsLive() ? ::IsWindowVisible(m_hWnd) : FALSE; }
BOOL MWindow::IsIconic() const { return IsLive() ? ::IsIconic(m_hWnd) : FALSE; }
BOOL MWindow::IsZoomed() const { return IsLive() ? ::IsZoomed(m_hWnd) : FALSE; }
BOOL MWindow::InvalidateRect(CRect rect, BOOL erase) { return IsLive() ? ::InvalidateRect(m_hWnd, &rect, erase) : FALSE; }
HWND MWindow::SetCapture() { return IsLive() ? ::SetCapture(m_hWnd) : nullptr; }
// ::ReleaseCapture frees the thread's capture whichever window holds it.
BOOL MWindow::ReleaseCapture() { return IsLive() ? ::ReleaseCapture() : FALSE; }
HWND MWindow::SetFocus() { return IsLive() ? ::SetFocus(m_hWnd) : nullptr; }
// With proc NULL the tick arrives as WM_TIMER for this window, which MRoutedWindow routes to
// OnTimer.
UINT_PTR MWindow::SetTimer(UINT id, UINT ms, TIMERPROC proc) { return IsLive() ? ::SetTimer(m_hWnd, id, ms, proc) : 0; }
BOOL MWindow::KillTimer(UINT id) { return IsLive() ? ::KillTimer(m_hWnd, id) : FALSE; }
BOOL MWindow::ClientToScreen(POINT* p) const { return IsLive() && p ? ::ClientToScreen(m_hWnd, p) : FALSE; }
BOOL MWindow::ScreenToClient(POINT* p) const { return IsLive() && p ? ::ScreenToClient(m_hWnd, p) : FALSE; }

// Converts the left-top and right-bottom corners as two POINTs; if the first fails, the second is
// not converted.
BOOL MWindow::ClientToScreen(RECT* r) const {
    if (!IsLive() || !r) return FALSE;
    return ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&r->left)) &&
           ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&r->right));
}

BOOL MWindow::ScreenToClient(RECT* r) const {
    if (!IsLive() || !r) return FALSE;
    return ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r->left)) &&
           ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r->right));
}

BOOL MWindow::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return IsLive() ? ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags) : FALSE;
}

BOOL MWindow::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
    return IsLive() ? ::MoveWindow(m_hWnd, x, y, w, h, repaint) : FALSE;
}

BOOL MWindow::MoveWindow(const RECT* r, BOOL repaint) {
    return r ? MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint) : FALSE;
}

BOOL MWindow::DestroyWindow() { return IsLive() ? ::DestroyWindow(m_hWnd) : FALSE; }
// 0 without a window, the same value a message can legitimately return.
LRESULT MWindow::SendMessageW(UINT msg, WPARAM w, LPARAM l) { return IsLive() ? ::SendMessageW(m_hWnd, msg, w, l) : 0; }
BOOL MWindow::PostMessageW(UINT msg, WPARAM w, LPARAM l) { return IsLive() ? ::PostMessageW(m_hWnd, msg, w, l) : FALSE; }

// Returns 0xFFFFFFFF without a window, otherwise the wParam of the last WM_CLOSE posted to it (0
// if none). The loop takes messages for every window of the thread, not just this one.
UINT MWindow::ShowModal(int nCmdShow) {
    if (!IsLive()) return 0xFFFFFFFF;
    HWND hwnd = m_hWnd;
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    ::ShowWindow(hwnd, nCmdShow);
    if (owner) ::EnableWindow(owner, FALSE);

    auto releaseOwner = [owner] {
        if (!owner) return;
        ::EnableWindow(owner, TRUE);
        ::SetFocus(owner);
    };

    UINT result = 0;
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    while (::IsWindow(hwnd)) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT ends the loop; its code is posted again at the end so the outer loop also stops.
        if (got == 0) {
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (got < 0) break;  // invalid call: leave rather than spin
        // Only a posted WM_CLOSE passes through this loop; a sent one leaves result unchanged.
        if (msg.message == WM_CLOSE && msg.hwnd == hwnd) {
            result = static_cast<UINT>(msg.wParam);
            // Before the window goes away, so that activation returns to the owner.
            releaseOwner();
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // Also covers a window destroyed without a queued WM_CLOSE; enabling the owner a second time
    // does no harm.
    releaseOwner();
    if (quit) ::PostQuitMessage(quitCode);
    return result;
}

// Both arguments are ignored: the window always slides in downward over 2000 ms.
int MWindow::AnimateShowModal(DWORD, DWORD) {
    if (!IsLive()) return -1;
    ::AnimateWindow(m_hWnd, 2000, AW_SLIDE | AW_VER_POSITIVE);
    return 0;
}

void MWindow::CenterWindow(MWindow* reference) {
    if (!IsLive()) return;
    DWORD style = GetStyle();
    bool child = (style & WS_CHILD) != 0;
    // The given window if it has a handle, else the parent of a child window or the owner of a
    // top-level one.
    HWND ref = (reference && reference->m_hWnd) ? reference->m_hWnd
                                                 : (child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    CRect area, centre;
    if (child) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        if (ref && ::IsWindow(ref)) {
            ::GetClientRect(ref, &centre);
            ::MapWindowPoints(ref, parent, reinterpret_cast<POINT*>(&centre), 2);
        } else {
            centre = area;
        }
    } else {
        // A hidden or minimised owner is ignored, so the window centres on its monitor's work area
        // instead.
        if (ref && (!::IsWindowVisible(ref) || ::IsIconic(ref))) ref = nullptr;
        HMONITOR monitor = ::MonitorFromWindow(ref ? ref : m_hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        ::GetMonitorInfoW(monitor, &info);
        area = info.rcWork;
        if (ref)
            ::GetWindowRect(ref, &centre);
        else
            centre = area;
    }
    int w = window.Width(), h = window.Height();
    // For a 1920 by 1040 work area and an 800 by 600 window this gives x = 960 - 400 = 560 and y =
    // 520 - 300 = 220.
    int x = (centre.left + centre.right) / 2 - w / 2;
    int y = (centre.top + centre.bottom) / 2 - h / 2;
    // Right and bottom are clamped before left and top, so a window larger than the area is pinned
    // to its left or top edge. An owner centred at x 1800 gives x 1400, which becomes 1920 - 800 =
    // 1120.
    if (x + w > area.right) x = area.right - w;
    if (y + h > area.bottom) y = area.bottom - h;
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MWindow::BringToTop() {
    if (!IsLive()) return;
    HWND foreground = ::GetForegroundWindow();
    DWORD foregroundThread = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
    DWORD thisThread = ::GetCurrentThreadId();
    // When another thread owns the foreground window, this thread's input is joined to it only for
    // the SetForegroundWindow call.
    if (foregroundThread == thisThread) {
        ::SetForegroundWindow(m_hWnd);
    } else {
        if (foregroundThread) ::AttachThreadInput(thisThread, foregroundThread, TRUE);
        ::AllowSetForegroundWindow(ASFW_ANY);
        ::SetForegroundWindow(m_hWnd);
        if (foregroundThread) ::AttachThreadInput(thisThread, foregroundThread, FALSE);
    }
    ::ShowWindow(m_hWnd, ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW);
}

// window is NULL until WM_NCCREATE stores the pointer, so earlier messages go to DefWindowProcW.
LRESULT MWindow::Route(MWindow* window, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool property) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        window = static_cast<MWindow*>(cs->lpCreateParams);
        if (window) {
            window->m_hWnd = hwnd;
            if (property)
                ::SetPropW(hwnd, kControlProperty, window);
            else
                ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        }
    }
    if (msg == WM_NCDESTROY) {
        if (!window) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
        // The previous procedure handles WM_NCDESTROY before the object is detached.
        LRESULT result = ::CallWindowProcW(window->m_oldWndProc, hwnd, msg, wParam, lParam);
        if (property)
            ::RemovePropW(hwnd, kControlProperty);
        else
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->m_hWnd = nullptr;
        // Nothing touches the object after this call; the handler is the last use of it here.
        window->OnDestroyMessage(hwnd);
        return result;
    }
    if (!window) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    return window->OnWindowMessage(msg, wParam, lParam);
}

LRESULT CALLBACK MWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Own-class windows keep their object in GWLP_USERDATA, stored at WM_NCCREATE.
    auto* window = reinterpret_cast<MWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return Route(window, hwnd, msg, wParam, lParam, false);
}

LRESULT CALLBACK MWindow::ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Superclassed windows keep their object in the property instead.
    auto* window = static_cast<MWindow*>(::GetPropW(hwnd, kControlProperty));
    return Route(window, hwnd, msg, wParam, lParam, true);
}

}  // namespace QxUI
