/*
 * Gives the dialog its window behaviour on top of the painted window. Creation drops the native
 * frame, and initialisation binds the paint manager before laying out the UI. Each resize rebuilds
 * the corner region and translucent back, then hands the new client rectangle to UISize. Messages,
 * bubbles and control removal go to the paint manager. The Do* closers post a close message
 * carrying the dialog result instead of closing the window directly.
 */
#include "toolkit/core/m_dialog.h"

#include "toolkit/core/m_control.h"

namespace QxUI {

// m_clientRect starts empty; OnInitDialog or OnSize fills it.
MDialog::MDialog()
    : MPaintedWindow(0xFFFFFF, kRouteKeyDown),
      m_roundCorner(0),
      m_messageOffset(0),
      m_tooltipCtrlID(0),
      m_clientRect{0, 0, 0, 0} {}

const wchar_t* MDialog::GetWindowClassName() const { return L"MDialog"; }
const wchar_t* MDialog::GetClassNameW() const { return L"MDialog"; }

BOOL MDialog::OnInitDialog() {
    CRect client = BindPaintManager(TRUE);
    // When the window is not live, the rectangle kept from an earlier OnSize (or the empty one)
    // still reaches InitUI.
    if (IsLive()) m_clientRect = client;
    InitUI(CRect(m_clientRect));
    return TRUE;
}

POINT MDialog::GetAirBladderPoint(MControl* control, UINT type) {
    POINT p = {0, 0};
    if (!control) return p;
    CRect r = control->GetRect();
    p.y = r.bottom;
    // Type 0 anchors at the left edge, 1 at the centre, any other value at the right; the point is
    // on the bottom edge. For example, a control at x 10..110 with type 1 gives x = 60 before
    // screen conversion.
    p.x = type == 0 ? r.left : type == 1 ? r.left + (r.right - r.left) / 2 : r.right;
    ClientToScreen(&p);
    return p;
}

void MDialog::OnMinimize() { ShowWindow(SW_MINIMIZE); }
void MDialog::OnMaximize() { ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE); }

BOOL MDialog::OnCreate(CREATESTRUCTW*) {
    RemoveNativeFrame(false);
    return TRUE;
}

BOOL MDialog::OnSize(UINT, int, int) {
    if (!IsIconic()) {
        // A zoomed window gets square corners, and an m_roundCorner of 0 or less leaves the region
        // untouched.
        SetupRegion(IsZoomed() ? 0 : m_roundCorner);
        SetupBackTranslucent();
    }
    CRect client;
    // m_clientRect is replaced only when GetClientRect succeeds.
    if (GetClientRect(&client)) m_clientRect = client;
    // WM_SIZE also arrives during creation, before InitUI; UISize must cope with that.
    if (client.Width() > 1 && client.Height() > 1) UISize(client);
    InvalidateRect(client, FALSE);
    return 0;
}

void MDialog::SetMessage(CString text, CRect rect, MsgLevel level) {
    if (rect.IsRectEmpty() || rect.IsRectNull()) {
        CRect client;
        GetClientRect(&client);
        int m = (client.right - client.left) / 2;
        // For example, a 600x400 client gives m = 300 and the rectangle (200, 340, 400, 398),
        // which m_messageOffset then shifts vertically.
        rect = CRect(m - 100, client.bottom - 60, m + 100, client.bottom - 2);
        rect.OffsetRect(0, m_messageOffset);
    }
    m_paintManager.SetMessage(text, rect, level);
}

void MDialog::SetupRegion(int diameter) {
    if (diameter > 0) MPaintedWindow::SetupRegion(diameter);
}

BOOL MDialog::SetAirBladderMsg(const wchar_t* text, POINT screenPoint, AIRBLADDER_TYPE type) {
    // A zero in either coordinate counts as no point, so nothing is shown at screen x or y 0.
    if (screenPoint.x == 0 || screenPoint.y == 0) return FALSE;
    if (!m_paintManager.SetAirBladderMsg(text, screenPoint, type, AIRBLADDER_MODE_BELOW)) return FALSE;
    m_paintManager.ShowAirBladder(SW_SHOW, 0);
    return TRUE;
}

BOOL MDialog::RemoveControl(MControl* control) {
    // Returns TRUE whatever the paint manager does with the control.
    m_paintManager.RemoveControl(control);
    return TRUE;
}

// The close is posted, so the running handler finishes first; DoClose reports IDCANCEL just as
// DoCancel does.
void MDialog::DoOK() { PostMessageW(WM_USERCLOSEWINDOW, IDOK, 0); }
void MDialog::DoCancel() { PostMessageW(WM_USERCLOSEWINDOW, IDCANCEL, 0); }
void MDialog::DoClose() { PostMessageW(WM_USERCLOSEWINDOW, IDCANCEL, 0); }
void MDialog::DoYes() { PostMessageW(WM_USERCLOSEWINDOW, IDYES, 0); }
void MDialog::DoNo() { PostMessageW(WM_USERCLOSEWINDOW, IDNO, 0); }

}  // namespace QxUI
