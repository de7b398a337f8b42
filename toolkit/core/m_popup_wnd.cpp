#include "toolkit/core/m_popup_wnd.h"

#include "toolkit/core/m_control.h"

namespace QxUI {

MPopupWnd::MPopupWnd() : MPaintedWindow(0xF1F1F1), m_parent(nullptr), m_inPosChanged(FALSE) {}

BOOL MPopupWnd::OnInitDialog() {
    InitUI(BindPaintManager(FALSE));
    return TRUE;
}

BOOL MPopupWnd::OnSize(UINT, int, int) {
    RECT client;
    if (!GetClientRect(&client)) return 0;
    UISize(CRect(client));
    ::InvalidateRect(m_hWnd, &client, FALSE);
    return 0;
}

BOOL MPopupWnd::OnNcActivate(BOOL active) {
    if (!active) PostMessageW(WM_CLOSE, 0, 0);
    return TRUE;
}

BOOL MPopupWnd::OnWindowPosChanged(WINDOWPOS* pos) {
    if (!pos || !IsLive() || m_inPosChanged) return TRUE;
    // Raising the popup with a frame change reports a position change again: answered once.
    m_inPosChanged = TRUE;
    WINDOWPOS now = *pos;  // read before the nested call may reuse the structure
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOSENDCHANGING);
    SendMessageW(WM_MOVE, 0, MAKELPARAM(now.x, now.y));
    SendMessageW(WM_SIZE, 0, MAKELPARAM(now.cx, now.cy));
    OnSize(0, now.cx, now.cy);
    m_inPosChanged = FALSE;
    return TRUE;
}

BOOL MPopupWnd::SendMessageToParent(UINT code, WPARAM wParam, LPARAM lParam) {
    if (!m_parent) return 0;
    auto w = static_cast<UINT>(wParam);
    // A control parent hears it as a message of its own; any other owner as a notification.
    if (auto* control = dynamic_cast<MControl*>(m_parent)) return static_cast<BOOL>(control->OnMessage(0, code, w, lParam));
    return static_cast<BOOL>(m_parent->OnBaseMessage(0, code, w, lParam));
}

}  // namespace QxUI
