/*
 * Implements the painted window. A message first passes the routed handlers, then the paint
 * manager, then the window procedure held in m_oldWndProc. Control creation and repaint requests
 * are forwarded to the paint manager. On destruction the paint manager releases its window
 * resources before PostNcDestroy. BindPaintManager needs the window handle to exist, and
 * SetupBackTranslucent chooses constant alpha or a colour key from the two fields set at
 * construction.
 */
#include "toolkit/core/m_painted_window.h"

#include "toolkit/core/m_control.h"

namespace QxUI {

MPaintedWindow::MPaintedWindow(COLORREF transparentColor, unsigned routes)
    : MRoutedWindow(routes), m_transparentColor(transparentColor), m_alpha(255) {}

// The window must not outlive the paint manager and the handlers it calls into.
MPaintedWindow::~MPaintedWindow() {
    if (IsLive()) ::RevokeDragDrop(m_hWnd);  // WM_DESTROY will not reach the paint manager now
    DetachAndDestroy();
}

LRESULT MPaintedWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (RouteMessage(msg, wParam, lParam, &result)) return result;
    // The handlers only observe: the paint manager and the default procedure always see the
    // message too.
    result = m_paintManager.OnWindowMessage(msg, wParam, lParam);
    // A nonzero answer from the paint manager counts as handled. A message it answers with 0
    // therefore still reaches the old procedure.
    if (result) return result;
    return ::CallWindowProcW(m_oldWndProc, m_hWnd, msg, wParam, lParam);
}

void MPaintedWindow::OnDestroyMessage(HWND hwnd) {
    // Only the window the paint manager was bound to is released there; a null or other handle
    // goes straight to PostNcDestroy.
    if (hwnd && hwnd == m_paintManager.GetPaintWnd()) m_paintManager.OnDestroyMessage(hwnd);
    PostNcDestroy();
}

void MPaintedWindow::InitUI(CRect) {}
void MPaintedWindow::UISize(CRect) {}
LRESULT MPaintedWindow::OnMessage(UINT, UINT, UINT, LPARAM) { return 0; }

LRESULT MPaintedWindow::OnBaseMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    return OnMessage(id, code, wParam, lParam);
}

LRESULT MPaintedWindow::OnControlUpdate(CRect rect, int flag, MControl* control) {
    return m_paintManager.OnControlUpdate(rect, flag, control);
}

MControl* MPaintedWindow::CreateControl(const wchar_t* className, UINT id, CRect rect, const wchar_t* title, int a,
                                        int b) {
    // List 1 is the control list; this window is the parent that receives the new control's
    // notifications.
    return m_paintManager.CreateControl(1, this, className, id, rect, title, a, b);
}

MControl* MPaintedWindow::CreateArea(const wchar_t* className, UINT id, CRect rect, const wchar_t* title, int a,
                                     int b) {
    // List 0 is the area list; otherwise the same as CreateControl.
    return m_paintManager.CreateControl(0, this, className, id, rect, title, a, b);
}

void MPaintedWindow::SetupBackTranslucent() {
    if (!IsLive()) return;
    // Example: m_alpha 200 gives WS_EX_LAYERED with constant alpha 200. With m_alpha 255 or -1 the
    // colour key is tried instead, so the defaults of 255 and 0xFFFFFF change nothing.
    if (m_alpha >= 0 && m_alpha < 255) {
        ModifyExStyle(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(m_alpha), LWA_ALPHA);
    } else if (m_transparentColor != 0xFFFFFF) {
        ModifyExStyle(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, m_transparentColor, 255, LWA_COLORKEY);
    }
}

CRect MPaintedWindow::BindPaintManager(BOOL windowDrag) {
    m_paintManager.Init(m_hWnd, this);
    // Dragging stays as Init leaves it unless it is turned off here.
    if (!windowDrag) m_paintManager.EnableWndDrag(FALSE);
    CRect client;
    // A failed GetClientRect yields an empty rectangle, so the caller sees a zero size rather than
    // uninitialised values.
    if (!GetClientRect(&client)) client = CRect();
    return client;
}

}  // namespace QxUI
