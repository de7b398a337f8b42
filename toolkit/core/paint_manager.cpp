// Binding, control lists, message routing and teardown.
#include "toolkit/core/windows_include.h"  // before the other system headers
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/step_trace.h"

#include <commctrl.h>

#include <algorithm>

#include "toolkit/core/control_factory.h"
#include "toolkit/core/control_snapshot.h"
#include "toolkit/core/m_control.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/m_window.h"
#include "toolkit/core/manager.h"

namespace QxUI {

// The animation message is registered by name, so every manager in the session gets the same
// message number; the scroll image IDs stay 0 until Init.
PaintManager::PaintManager()
    : m_resources(),
      m_owner(nullptr),
      m_initialised(FALSE),
      m_hWndPaint(nullptr),
      m_hDcPaint(nullptr),
      m_captionRect{0, 0, 0, 0},
      m_maxWidth(0), m_maxHeight(0),
      m_minWidth(0), m_minHeight(0),
      m_layered(FALSE),
      m_overlayLevel(MSG_INFO),
      m_overlayAlpha(0),
      m_progressShown(0),
      m_progressTarget(0),
      m_overlayFont(L"Arial"),
      m_overlayRect{0, 0, 0, 0},
      m_mTimerId(0),
      m_captured(FALSE),
      m_windowDrag(TRUE),
      m_scrollV(0), m_scrollH(0),
      m_disabledText(0x808080),
      m_tooltipCtrlID(0),
      m_tooltip(nullptr),
      m_airBladder(nullptr),
      m_airBladderId(0),
      m_dispatchDepth(0),
      m_caretRect{0, 0, 0, 0},
      m_caretPhase(FALSE),
      m_caretShown(FALSE),
      m_caretOwner(nullptr),
      m_caretColor(0xFE000000),
      m_input(*this),
      m_animationMessage(::RegisterWindowMessageW(L"QxUI.PaintManager.AnimationTick")) {
    // These are the four formats registered for drops: a bitmap handle, a DIB in global memory, a
    // file list and an enhanced metafile.
    const FORMATETC formats[] = {
        {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI},
        {CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
        {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
        {CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF},
    };
    for (const FORMATETC& f : formats) AddSuportedFormat(f);
}

PaintManager::~PaintManager() {
    // Before anything goes: a precise-timer tick must not reach a half-destroyed manager.
    KillMTimer();
    // The tooltip is destroyed only while its handle still names a window.
    if (m_tooltip && ::IsWindow(m_tooltip)) ::DestroyWindow(m_tooltip);
    m_tooltip = nullptr;
    DestroyAirBladder();
    DestroyData();
    // Forcing the depth to zero makes any DisposeControl reached from here delete at once instead
    // of queueing; DeleteRemoved then frees whatever earlier dispatches left queued.
    m_dispatchDepth = 0;
    DeleteRemoved();
}

BOOL PaintManager::IsLive() const { return m_hWndPaint && ::IsWindow(m_hWndPaint); }

void PaintManager::Init(HWND hwnd, MWindow* owner) {
    if (!hwnd || !::IsWindow(hwnd)) return;
    // Rebinding to another window first releases the DC of the old one. Binding the same window
    // again keeps its DC and only refreshes the owner, the drop registration, the fonts and the
    // scroll IDs.
    if (hwnd != m_hWndPaint) {
        if (m_hDcPaint && m_hWndPaint) ::ReleaseDC(m_hWndPaint, m_hDcPaint);
        m_hWndPaint = hwnd;
        // This DC is held until DestroyData or a rebind releases it.
        m_hDcPaint = ::GetDC(hwnd);
    }
    m_owner = owner;
    // Fails harmlessly when OLE was not initialised on this thread.
    ::RegisterDragDrop(hwnd, static_cast<IDropTarget*>(this));
    SetTargetWnd(hwnd);
    // Arial is looked for in the program's font folder first, then in the skin's; when neither
    // file exists, no private font is added.
    CString font = Manager::GetProgramDirectory() + L"font\\Arial.ttf";
    if (::GetFileAttributesW(font) == INVALID_FILE_ATTRIBUTES)
        font = Manager::GetSkinDirectory() + L"font\\Arial.ttf";  // the skin may carry it instead
    if (::GetFileAttributesW(font) != INVALID_FILE_ATTRIBUTES) AddTempFont(L"Arial", font);
    m_initialised = TRUE;
    // Each Init resets the scroll image IDs to these values, which overrides any earlier
    // SetScrollResID.
    m_scrollV = 102;
    m_scrollH = 101;
    AddGDITempFont(106);
}

void PaintManager::GetClientRect(CRect& rect) const {
    rect.SetRectEmpty();
    if (IsLive()) ::GetClientRect(m_hWndPaint, &rect);
}

void PaintManager::GetWindowRect(CRect& rect) const {
    rect.SetRectEmpty();
    if (IsLive()) ::GetWindowRect(m_hWndPaint, &rect);
}

// Both sizes come out 0 when the window is not live, because GetClientRect then leaves the
// rectangle empty.
void PaintManager::GetClientSize(int& cx, int& cy) const {
    CRect r;
    GetClientRect(r);
    cx = r.Width();
    cy = r.Height();
}

void PaintManager::Invalidate() {
    if (IsLive()) ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
}

void PaintManager::InvalidateRect(CRect rect, BOOL erase) {
    if (IsLive()) ::InvalidateRect(m_hWndPaint, &rect, erase);
}

LRESULT PaintManager::SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam) {
    return IsLive() ? ::SendMessageW(m_hWndPaint, msg, wParam, lParam) : 0;
}

void PaintManager::SetCapture() {
    if (!IsLive()) return;
    ::SetCapture(m_hWndPaint);
    // The flag records that this manager took the capture, so ReleaseCapture only releases a
    // capture it took itself.
    m_captured = TRUE;
}

void PaintManager::ReleaseCapture() {
    // The system capture is released only when it was taken here, but the flag is always cleared.
    if (m_captured) ::ReleaseCapture();
    m_captured = FALSE;
}

// --- controls --------------------------------------------------------------------------------

MControl* PaintManager::CreateControl(UINT list, MObject* parent, const wchar_t* className, UINT id, CRect rect,
                                      const wchar_t* title, int a, int b) {
    MControl* control = ControlFactory::Create(parent, className, id, rect, title, a, b);
    return control ? AddControl(list, control) : nullptr;
}

MControl* PaintManager::CreateArea(MObject* parent, const wchar_t* className, UINT id, CRect rect,
                                   const wchar_t* title, int a, int b) {
    return CreateControl(0, parent, className, id, rect, title, a, b);
}

MControl* PaintManager::CreateControl(MObject* parent, const wchar_t* className, UINT id, CRect rect,
                                      const wchar_t* title, int a, int b) {
    return CreateControl(1, parent, className, id, rect, title, a, b);
}

MControl* PaintManager::AddControl(UINT list, MControl* control) {
    if (!control) return nullptr;
    control->SetManager(this);  // also runs InitControl
    // Any list other than 0 or 1 binds the control to this manager but puts it in neither list, so
    // neither ClearAreaControls nor ClearControls will dispose of it.
    if (list == 0) {
        m_areas.push_back(control);
    } else if (list == 1) {
        m_controls.push_back(control);
    }
    return control;
}

// Ordinary controls are searched before area controls, and each control before its descendants, so
// when IDs repeat the first match in that order wins.
MControl* PaintManager::GetControl(UINT id) {
    for (MControl* c : m_controls) {
        if (c->GetControlID() == id) return c;
        if (MControl* found = c->GetControl(id)) return found;
    }
    for (MControl* c : m_areas) {
        if (c->GetControlID() == id) return c;
        if (MControl* found = c->GetControl(id)) return found;
    }
    return nullptr;
}

void PaintManager::Forget(MControl* control) {
    if (!control) return;
    // within walks from a control up through its parents, so forgetting a panel also clears the
    // hover, focus and caret held by any control inside it.
    auto within = [control](MControl* c) {
        for (; c; c = dynamic_cast<MControl*>(c->GetParantObject()))
            if (c == control) return true;
        return false;
    };
    if (within(m_input.GetHover())) m_input.DropHover();
    if (within(m_input.GetFocus())) m_input.DropFocus();
    if (within(m_caretOwner)) m_caretOwner = nullptr;
    // The tooltip is matched by ID alone, so another control with the same ID also loses it; an ID
    // of 0 never matches.
    if (m_tooltipCtrlID != 0 && m_tooltipCtrlID == static_cast<int>(control->GetControlID())) ClearTooltip();
    KillTimer(control);
    // Animations are filtered with the same ancestor test, whereas KillTimer above receives only
    // the control itself.
    m_timers.RemoveAnimationsIf(within);
}

void PaintManager::DisposeControl(MControl* control) {
    if (!control) return;
    Forget(control);
    // Outside any dispatch the control is deleted at once. Inside one it is queued, because one of
    // its handlers may still be on the stack.
    if (m_dispatchDepth == 0) {
        delete control;
        return;
    }
    control->MarkRemoved();
    m_removed.push_back(control);
}

void PaintManager::DeleteRemoved() {
    // A destructor may remove more (its children go through DisposeControl too).
    while (!m_removed.empty()) {
        std::vector<MControl*> doomed;
        // Swapping the queue out first lets destructors push onto m_removed without disturbing
        // this loop; the while picks up those pushes on its next pass.
        doomed.swap(m_removed);
        for (MControl* c : doomed) delete c;
    }
}

void PaintManager::RemoveControl(MControl* control) {
    if (!control) return;
    // Only the ordinary list is searched: a control in the area list, or in no list, is left alone
    // and not disposed.
    auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end()) return;
    m_controls.erase(it);
    DisposeControl(control);
}

void PaintManager::DeleteList(std::vector<MControl*>& list) {
    std::vector<MControl*> doomed;
    // The list is emptied before any control is disposed, so code that walks it during disposal
    // already finds it empty.
    doomed.swap(list);
    for (MControl* c : doomed) DisposeControl(c);
}

void PaintManager::ClearAreaControls() { DeleteList(m_areas); }
void PaintManager::ClearControls() { DeleteList(m_controls); }

void PaintManager::ClearAllControls() {
    ClearAreaControls();
    ClearControls();
}

// --- routing ---------------------------------------------------------------------------------

LRESULT PaintManager::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Deletion of removed controls waits until this message, and any nested one, has been handled.
    DispatchScope dispatch(*this);
    // Ordinary controls, not area controls, see each message first. The first one returning
    // non-zero ends routing with 0 before the manager's own handling, even for WM_PAINT and
    // WM_TIMER.
    for (MControl* c : ControlSnapshot(m_controls))
        if (c->OnWindowMessage(msg, wParam, lParam)) return 0;
    // The registered message is tested before the switch because its number is known only at run
    // time and cannot be a case label.
    if (msg == m_animationMessage) {
        OnAnimationTick();
        return 1;
    }
    CPoint point = CPoint::FromLParam(lParam);
    switch (msg) {
    case WM_PAINT: return OnPaint();
    // A limit of 0 or less keeps the system's value. A maximum also caps the maximized size:
    // m_maxWidth 1024 sets both ptMaxTrackSize.x and ptMaxSize.x to 1024.
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (info) {
            if (m_minWidth > 0) info->ptMinTrackSize.x = m_minWidth;
            if (m_minHeight > 0) info->ptMinTrackSize.y = m_minHeight;
            if (m_maxWidth > 0) info->ptMaxTrackSize.x = info->ptMaxSize.x = m_maxWidth;
            if (m_maxHeight > 0) info->ptMaxTrackSize.y = info->ptMaxSize.y = m_maxHeight;
        }
        return 1;
    }
    case WM_DESTROY:
        // While the window still exists: OLE must drop its pointer to this drop target.
        if (IsLive()) ::RevokeDragDrop(m_hWndPaint);
        return 1;
    case WM_SIZE:
        // The background layer is made again when it is drawn at another size; a WM_SIZE that
        // keeps the size (the first showing sends one) leaves it as it is.
        return 1;
    case WM_WINDOWPOSCHANGED:
        // A hidden layered window need not keep its picture: the next one is handed over whole.
        // (ShowWindow hides through the same change of position.)
        if (lParam && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)) m_layeredShown = false;
        return 0;
    case WM_CREATE:
    case WM_CHAR:
    case WM_MOUSEHOVER: return 1;
    // DestroyData returns at once when it has already run since the last Init, so reaching it here
    // and again later is harmless.
    case WM_NCDESTROY: DestroyData(); return 1;
    case WM_NCACTIVATE: m_input.OnNcActivate(static_cast<BOOL>(wParam)); return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Consumed, so the default procedure never turns Alt+F4 and friends into commands.
        m_input.OnKeyDown(wParam);
        return 1;
    case WM_KEYUP:
    case WM_SYSKEYUP: return 0;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // The message is reflected to the child window named in lParam as msg + 0x2000, so that
        // child answers its own command or colour request; with no child handle, nothing is sent.
        if (lParam) return ::SendMessageW(reinterpret_cast<HWND>(lParam), msg + 0x2000, wParam, lParam);
        return 0;
    case WM_TIMER: OnTimerMessage(wParam); return 0;
    case WM_MOUSEMOVE:
        TraceStep("input.mousemove", reinterpret_cast<LONG_PTR>(m_hWndPaint));
        m_input.OnMouseMove(wParam, point);
        TraceStep("input.handled");
        return 1;
    case WM_LBUTTONDOWN:
        TraceStep("input.lbuttondown", reinterpret_cast<LONG_PTR>(m_hWndPaint));
        m_input.OnLButtonDown(wParam, point);
        TraceStep("input.handled");
        return 1;
    case WM_LBUTTONUP:
        TraceStep("input.lbuttonup", reinterpret_cast<LONG_PTR>(m_hWndPaint));
        m_input.OnLButtonUp(wParam, point);
        TraceStep("input.handled");
        return 1;
    case WM_LBUTTONDBLCLK: m_input.OnLButtonDblClk(wParam, point); return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: m_input.OnRButton(msg, wParam, point); return 1;
    // The wheel's result comes from the router, so an unhandled wheel can return 0 to the caller.
    case WM_MOUSEWHEEL: return m_input.OnMouseWheel(wParam, lParam);
    case WM_MOUSELEAVE: m_input.OnMouseLeave(); return 1;
    default: return 0;
    }
}

BOOL PaintManager::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    DispatchScope dispatch(*this);
    // ours covers the paint window and any window below it in the child chain.
    bool ours = msg->hwnd && (msg->hwnd == m_hWndPaint || ::IsChild(m_hWndPaint, msg->hwnd));
    if (ours && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_TAB) {
        UINT modifier = GetModifierCode();
        // Only bare Tab (forward) and Shift+Tab (backward) move the focus. Any Ctrl combination
        // yields 17 or more, and Alt alone yields 18, so those fall through untouched.
        if (modifier == 0 || modifier == 16) {
            MControl* next = modifier == 0 ? GetNextFocusableControl() : GetPrevFocusableControl();
            // When the next focusable control is already the focus, for example when only one
            // control can take it, Tab is not consumed and goes on to the window.
            if (next != m_input.GetFocus()) {
                SetFocusControl(next);
                return TRUE;
            }
        }
    }
    switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        // Mouse messages for this window or its children are relayed to the tooltip control;
        // nothing is consumed here, so the message still gets dispatched.
        if (m_tooltip && ours) ::SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
        break;
    default: break;
    }
    return FALSE;
}

void PaintManager::OnDestroyMessage(HWND hwnd) {
    if (hwnd == m_hWndPaint) DestroyData();
}

void PaintManager::DestroyData() {
    // This runs at most once per Init, because m_initialised is cleared at the end, so
    // WM_NCDESTROY, OnDestroyMessage and the destructor may all call it.
    if (!m_initialised) return;
    if (m_hDcPaint) ::ReleaseDC(m_hWndPaint, m_hDcPaint);
    m_hDcPaint = nullptr;
    // Both kinds of timer are stopped before the control lists are cleared.
    KillMTimer();
    ClearTimers();
    ClearAreaControls();
    ClearControls();
    ClearImgResInfo();
    m_frame.Release();
    // With the frame buffer gone, the layered window no longer counts as showing a whole picture.
    m_layeredShown = false;
    m_background.Release();
    m_input.Reset();
    m_caretOwner = nullptr;
    m_captured = FALSE;
    m_initialised = FALSE;
}

// --- the input router's operations under the manager's names ----------------------------------

UINT PaintManager::GetModifierCode() {
    // Alt outranks Shift, and Ctrl is ORed in. The codes share bits, so Ctrl alone and Shift+Ctrl
    // both give 17 (16|17), while Alt+Ctrl gives 19.
    UINT code = 0;
    if (::GetKeyState(VK_MENU) & 0x8000)
        code = 18;
    else if (::GetKeyState(VK_SHIFT) & 0x8000)
        code = 16;
    if (::GetKeyState(VK_CONTROL) & 0x8000) code |= 17;
    return code;
}

MControl* PaintManager::GetNextFocusableControl() { return m_input.GetNextFocusable(); }
MControl* PaintManager::GetPrevFocusableControl() { return m_input.GetPrevFocusable(); }
void PaintManager::SetFocusControl(MControl* control) { m_input.SetFocus(control); }
void PaintManager::TakeFocus(MControl* control) { m_input.TakeFocus(control); }

// --- the resource cache's operations under the manager's names -------------------------------

ImgResInfo* PaintManager::AddImgResInfo(const wchar_t* file, int count) { return m_resources.AddImage(file, count); }

ImgResInfo* PaintManager::AddImgResInfo(UINT resId, CString type, int count, BOOL fromApplication) {
    return m_resources.AddImage(resId, type, count, fromApplication);
}

void PaintManager::ClearImgResInfo() { m_resources.ClearImages(); }

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* name, const wchar_t* path) {
    return m_resources.AddFont(name, path);
}

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* name, UINT resId) {
    return m_resources.AddFont(name, resId);
}

void PaintManager::AddGDITempFont(UINT resId) { m_resources.AddGdiFont(resId); }

Gdiplus::FontFamily* PaintManager::FindTempFont(const wchar_t* name) { return m_resources.FindFont(name); }

// Fonts found by FindTempFont stay cached for the manager's life; there is nothing to clear early.
void PaintManager::ClearTempFont() {}

}  // namespace QxUI
