#include "toolkit/controls/qxkb_menu_wnd.h"

#include "toolkit/core/step_trace.h"

#include "toolkit/controls/menu_item.h"
#include "toolkit/core/m_control.h"

namespace QxUI {

QxKBMenuWnd::QxKBMenuWnd(MObject* parent) : MMenuWindow(parent, MenuMetrics{36, 10, true, 12, 12}, 0xFF646464) {}

void QxKBMenuWnd::ApplyPopup(MenuItem* row, int popup) { row->SetPopup(popup); }

void QxKBMenuWnd::ResetMenuPoint(CPoint point) {
    SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QxKBMenuWnd::ClearMenuControls() { m_paintManager.ClearControls(); }

void QxKBMenuWnd::DrawWindow() {
    CRect client;
    if (GetClientRect(&client)) InvalidateRect(client, TRUE);
}

void QxKBMenuWnd::UpdateWindow() {
    if (!IsLive()) return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

void QxKBMenuWnd::PushPictureWhileHidden() {
    if (!IsLive() || ::IsWindowVisible(m_hWnd)) return;
    RECT r;
    if (!::GetWindowRect(m_hWnd, &r)) return;
    if (m_paintManager.PresentWholeAt(POINT{r.left, r.top})) ::ValidateRect(m_hWnd, nullptr);
}

void QxKBMenuWnd::ShowPaintedAt(CPoint point) {
    if (!IsLive()) return;
    // The picture handed over while hidden, when it is still the current state: the window is
    // only moved and mapped, which costs the window system less than a new picture. Otherwise
    // the current one is composed and handed over here first.
    if (m_paintManager.HoldsCurrentPicture()) {
        SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        if (!m_paintManager.PresentWholeAt(POINT{point.x, point.y})) {
            ResetMenuPoint(point);
            ShowWindow(SW_SHOW);
            UpdateWindow();
            return;
        }
        TraceStep("menu.pushed");
        // The picture just handed over is the whole current state: what the window asked to
        // be repainted until now is already in it.
        ::ValidateRect(m_hWnd, nullptr);
        ShowWindow(SW_SHOWNA);
    }
    TraceStep("menu.mapped");
    // Activated once it is on the screen: the change of activation shows nothing new. What it
    // asks to be repainted (nothing of the menu changes while it is being shown) is in the
    // picture already.
    ::SetActiveWindow(m_hWnd);
    ::ValidateRect(m_hWnd, nullptr);
}

CPoint QxKBMenuWnd::GetItemScreenPoint(UINT id) {
    MControl* row = m_paintManager.GetControl(id);
    POINT p = {0, 0};
    if (row && IsLive()) {
        CRect r = row->GetRect();
        p.x = r.right;
        p.y = r.top;
        ClientToScreen(&p);
    } else {
        ::GetCursorPos(&p);
    }
    return CPoint(p.x, p.y);
}

}  // namespace QxUI
