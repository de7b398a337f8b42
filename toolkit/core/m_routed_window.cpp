/*
 * Routes native window messages to virtual handlers that only observe them. Two messages are
 * answered here: the background erase and the user close request. Every other message goes on to
 * the previous window procedure, and the handlers' own return values are dropped. The user close
 * request and CloseWindow both post WM_CLOSE, whose wParam ShowModal reads as its result.
 */
#include "toolkit/core/m_routed_window.h"

#include "toolkit/core/ui_enums.h"

namespace QxUI {

LRESULT MRoutedWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A true return skips the previous procedure entirely, so the erase is never done natively and
    // the close request reaches it only as the posted WM_CLOSE.
    if (RouteMessage(msg, wParam, lParam, &result)) return result;
    return ::CallWindowProcW(m_oldWndProc, m_hWnd, msg, wParam, lParam);
}

bool MRoutedWindow::RouteMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Split from lParam for every message, though only the size and mouse cases use it; for
    // WM_SIZE its x and y are the new client width and height.
    CPoint point = CPoint::FromLParam(lParam);
    UINT flags = static_cast<UINT>(wParam);
    switch (msg) {
    // Reporting the background as erased keeps the default procedure from filling it.
    case WM_ERASEBKGND: *result = 1; return true;
    case WM_USERCLOSEWINDOW: *result = OnUserCloseWindow(wParam, lParam); return true;
    case WM_CREATE: OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam)); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_SIZE: OnSize(flags, point.x, point.y); break;
    case WM_PAINT: OnPaint(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_NCACTIVATE: OnNcActivate(static_cast<BOOL>(wParam)); break;
    case WM_TIMER: OnTimer(flags); break;
    case WM_MOUSEMOVE: OnMouseMove(flags, point); break;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, point); break;
    case WM_LBUTTONUP: OnLButtonUp(flags, point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, point); break;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, point); break;
    case WM_RBUTTONUP: OnRButtonUp(flags, point); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, point); break;
    case WM_MOUSEHOVER: OnMouseHover(flags, lParam); break;
    case WM_MOUSELEAVE: OnMouseLeave(flags, lParam); break;
    case WM_KEYDOWN:
        // Only windows built with kRouteKeyDown see keys; the repeat count is always passed as 1
        // and the key flags in lParam as 0.
        if (m_routes & kRouteKeyDown) OnKeyDown(flags, 1, 0);
        break;
    case WM_SETFOCUS:
        // The other window's handle in wParam is not passed on; the handler gets NULL.
        if (m_routes & kRouteFocus) OnSetFocus(nullptr);
        break;
    case WM_KILLFOCUS:
        if (m_routes & kRouteFocus) OnKillFocus(nullptr);
        break;
    default: break;
    }
    return false;
}

void MRoutedWindow::RemoveNativeFrame(bool toolWindow) {
    DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((style & 0xFF3BFFFF) | 0x06000008));
    if (toolWindow) ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
}

// Coordinates are relative to the window's own top-left corner, as SetWindowRgn expects; a 200 by
// 100 window with diameter 8 gets the region 0,0 to 201,101 with 8-pixel corner ellipses.
void MRoutedWindow::SetupRegion(int diameter) {
    CRect window;
    if (!GetWindowRect(&window) || window.Width() <= 0 || window.Height() <= 0) return;
    // A round-rectangle region stops one pixel short of its right and bottom coordinates.
    HRGN region = ::CreateRoundRectRgn(0, 0, window.Width() + 1, window.Height() + 1, diameter, diameter);
    // The window owns the region once it is set.
    if (region && !::SetWindowRgn(m_hWnd, region, TRUE)) ::DeleteObject(region);
}

// Posting rather than sending lets the current message finish first; the forwarded wParam becomes
// the ShowModal result.
LRESULT MRoutedWindow::OnUserCloseWindow(WPARAM wParam, LPARAM lParam) {
    PostMessageW(WM_CLOSE, wParam, lParam);
    return 1;
}

void MRoutedWindow::CloseWindow() { PostMessageW(WM_CLOSE, 0, 0); }

// Runs during WM_CREATE before the previous procedure sees it; the handle is already set, at
// WM_NCCREATE.
BOOL MRoutedWindow::OnCreate(CREATESTRUCTW*) {
    RemoveNativeFrame(true);
    return TRUE;
}

BOOL MRoutedWindow::OnSize(UINT, int, int) { return 0; }
BOOL MRoutedWindow::OnMouseMove(UINT, CPoint) { return 0; }
BOOL MRoutedWindow::OnMouseLeave(UINT, LPARAM) { return 0; }
BOOL MRoutedWindow::OnMouseHover(UINT, LPARAM) { return 0; }
BOOL MRoutedWindow::OnMouseWheel(UINT, short, CPoint) { return 0; }
BOOL MRoutedWindow::OnLButtonDown(UINT, CPoint) { return 0; }
BOOL MRoutedWindow::OnLButtonUp(UINT, CPoint) { return 0; }
BOOL MRoutedWindow::OnLButtonDblClk(UINT, CPoint) { return 0; }
BOOL MRoutedWindow::OnRButtonDown(UINT, CPoint) { return 0; }
BOOL MRoutedWindow::OnRButtonUp(UINT, CPoint) { return 0; }
BOOL MRoutedWindow::OnRButtonDblClk(UINT, CPoint) { return 0; }
BOOL MRoutedWindow::OnKeyDown(UINT, UINT, UINT) { return 0; }
BOOL MRoutedWindow::OnNcHitTest(CPoint) { return 0; }
BOOL MRoutedWindow::OnGetMinMaxInfo(MINMAXINFO*) { return 0; }
BOOL MRoutedWindow::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { return 0; }
BOOL MRoutedWindow::OnNcActivate(BOOL) { return 0; }
BOOL MRoutedWindow::OnSetFocus(MWindow*) { return 0; }
BOOL MRoutedWindow::OnKillFocus(MWindow*) { return 0; }
BOOL MRoutedWindow::OnWindowPosChanging(WINDOWPOS*) { return 0; }
BOOL MRoutedWindow::OnWindowPosChanged(WINDOWPOS*) { return 0; }
BOOL MRoutedWindow::OnPaint() { return 0; }
void MRoutedWindow::OnTimer(UINT) {}
BOOL MRoutedWindow::OnNcPaint() { return 0; }
BOOL MRoutedWindow::OnClose() { return TRUE; }
BOOL MRoutedWindow::PostNcDestroy() { return 0; }
BOOL MRoutedWindow::OnDestroy() { return 0; }

}  // namespace QxUI
