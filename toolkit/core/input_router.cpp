/*
 * Routes the mouse and key messages of one paint window to its controls and keeps the state this
 * needs: the hover control, the focus control, which buttons are held, whether leave tracking is
 * on, and drag arming. A press goes to the hover control found by PressTarget, which takes the
 * window's capture; the matching release gives the capture up again unless the other button is
 * still held. Deactivation sends the held control a synthetic release at kNowhere. DropHover and
 * Reset clear the state when controls change.
 */
#include "toolkit/core/input_router.h"

#include <cstdlib>

#include "toolkit/core/control_snapshot.h"
#include "toolkit/core/m_control.h"
#include "toolkit/core/paint_manager.h"

namespace QxUI {

namespace {
// Sent with no flags so that a control sees the pointer as gone.
const CPoint kNowhere(-1, -1);
}

InputRouter::InputRouter(PaintManager& manager) : m_manager(manager) {}

InputRouter::~InputRouter() {
    // The router owns the last drag bitmap taken from a control.
    if (m_dragBitmap) ::DeleteObject(m_dragBitmap);
}

const std::vector<MControl*>& InputRouter::Controls() const { return *m_manager.GetControls(); }

// The topmost (last) responsive control of the control list under the point.
MControl* InputRouter::HitTest(CPoint point) const {
    // A control under the point that does not respond is passed over, so one below it can be hit.
    for (auto it = Controls().rbegin(); it != Controls().rend(); ++it)
        if ((*it)->PtInRect(point) && (*it)->GetRresponse()) return *it;
    return nullptr;
}

MControl* InputRouter::PressTarget(UINT flags, CPoint point) {
    // Pressing a control other than the focused one takes focus away first; the press handlers
    // then give it to the pressed control.
    if (m_focus && m_focus != m_hover) {
        m_focus->SetControlFocus(FALSE);
        m_focus = nullptr;
    }
    // A press can arrive without a move first (a click right after the window appeared).
    if (!m_hover) m_hover = HitTest(point);
    MControl* hover = m_hover;
    // The target must still be visible, responsive, under the point, and must accept the press;
    // otherwise a left press falls through to window dragging.
    if (hover && hover->IsVisible() && hover->GetRresponse() && hover->PtInRect(point) &&
        hover->OnCheckMouseResponse(flags, point))
        return hover;
    return nullptr;
}

void InputRouter::OnMouseMove(WPARAM wParam, CPoint point) {
    UINT flags = static_cast<UINT>(wParam);
    // Leave and hover tracking is asked for once (400 ms hover time) until a leave or a
    // deactivation clears m_tracking.
    if (!m_tracking && m_manager.IsLive()) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_HOVER | TME_LEAVE, m_manager.GetPaintWnd(), 400};
        m_tracking = ::TrackMouseEvent(&tme);
    }
    if (m_dragArmed && (wParam & MK_LBUTTON)) {
        m_lastDragX = point.x;
        m_lastDragY = point.y;
    }
    // Fast path: while the hover control keeps the pointer and tracking is on, it alone sees the
    // move.
    if (m_hover && m_hover->PtInRect(point) && m_hover->OnCheckMouseResponse(flags, point) && m_tracking) {
        m_hover->OnMouseMove(flags, point);
        return;
    }
    // Once the hover control loses the pointer, its tooltip goes.
    if (m_hover) m_manager.ClearTooltip();
    if (IsButtonPressed()) {
        // While a button is held on a control, that control alone gets the moves, also those
        // outside it (it holds the capture): no other control turns hover. A scroll thumb dragged
        // past the end of its bar must still reach the end of the track however fast the pointer
        // leaves, and a control that only acts inside itself (the keyboard view's frame) checks
        // the point itself. Inside, its capture child keeps the move while it is pressed inside.
        if (m_hover) m_hover->OnMouseMove(flags, point);
        return;
    }
    // Without tracking no leave message would arrive, so no hover is kept.
    if (!m_tracking) {
        m_hover = nullptr;
        return;
    }
    {
        // Every control sees the move, so that those the mouse left drop their hover look.
        for (MControl* c : ControlSnapshot(Controls())) c->OnMouseMove(flags, point);
    }
    // Hover is looked up again only after every control has handled the move.
    m_hover = HitTest(point);
}

void InputRouter::OnMouseLeave() {
    m_manager.ClearTooltip();
    m_tracking = FALSE;
    if (IsButtonPressed()) return;
    if (m_hover) m_hover->OnMouseMove(0, kNowhere);
    m_hover = nullptr;
}

void InputRouter::OnLButtonDown(WPARAM wParam, CPoint point) {
    UINT flags = static_cast<UINT>(wParam);
    m_leftDblClk = FALSE;
    if (MControl* hover = PressTarget(flags, point)) {
        // The previous drag bitmap is deleted before the new one is taken.
        if (hover->IsDragDrop() && hover->IsEnabled()) {
            m_dragArmed = TRUE;
            if (m_dragBitmap) ::DeleteObject(m_dragBitmap);
            m_dragBitmap = hover->GetDropBitmap();
        }
        m_leftPressed = TRUE;
        m_focus = hover;
        BOOL handled = hover->OnLButtonDown(flags, point);
        // The handler may have cleared m_hover. Unless the window already holds the capture, the
        // press takes it and ends here whether or not it was handled; with the capture already
        // held, only a handled press ends here.
        if (!m_manager.IsCaptured() && (!m_hover || m_hover->OnCheckMouseResponse(flags, point))) {
            m_manager.SetCapture();
            return;
        }
        if (handled) return;
    }
    // A press that no control took drags the window: a caption press is sent with screen
    // coordinates, so the system moves the window itself.
    if (m_manager.m_windowDrag && m_manager.IsLive()) {
        m_manager.ReleaseCapture();
        POINT screen = point;
        ::ClientToScreen(m_manager.GetPaintWnd(), &screen);
        ::SendMessageW(m_manager.GetPaintWnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
}

void InputRouter::OnLButtonUp(WPARAM wParam, CPoint point) {
    m_leftPressed = FALSE;
    // A right button still held keeps the capture.
    if (!m_rightPressed) m_manager.ReleaseCapture();
    m_dragArmed = FALSE;
    MControl* hover = m_hover;
    if (hover && hover->IsVisible() && hover->GetRresponse()) {
        // Checked before the handler, which may move or remove the control.
        BOOL inside = hover->GetRect().PtInRect(point);
        hover->OnLButtonUp(static_cast<UINT>(wParam), point);
        // The handler may have removed the control; Forget() then cleared m_hover already.
        if (!inside && m_hover == hover) m_hover = nullptr;
    } else {
        m_hover = nullptr;
    }
}

void InputRouter::OnLButtonDblClk(WPARAM wParam, CPoint point) {
    // A double click changes no capture and no press state.
    m_leftDblClk = TRUE;
    MControl* hover = m_hover;
    if (hover && hover->IsVisible() && hover->GetRresponse()) {
        BOOL inside = hover->GetRect().PtInRect(point);
        hover->OnLButtonDblClk(static_cast<UINT>(wParam), point);
        if (!inside && m_hover == hover) m_hover = nullptr;
    }
}

// The right button works like the left one, capture included, without drag arming and without
// window dragging: a right press on no control does nothing.
void InputRouter::OnRButton(UINT msg, WPARAM wParam, CPoint point) {
    UINT flags = static_cast<UINT>(wParam);
    if (msg == WM_RBUTTONDOWN) {
        m_rightDblClk = FALSE;
        if (MControl* hover = PressTarget(flags, point)) {
            m_rightPressed = TRUE;
            m_focus = hover;
            hover->OnRButtonDown(flags, point);
            // Unlike the left press, capture needs a hover control that is still set and still
            // accepts the press.
            if (!m_manager.IsCaptured() && m_hover && m_hover->OnCheckMouseResponse(flags, point))
                m_manager.SetCapture();
        }
        return;
    }
    MControl* hover = m_hover;
    if (msg == WM_RBUTTONUP) {
        m_rightPressed = FALSE;
        if (!m_leftPressed) m_manager.ReleaseCapture();
    } else {
        m_rightDblClk = TRUE;
    }
    // With no usable hover control a release clears the hover and a double click is dropped.
    if (!hover || !hover->IsVisible() || !hover->GetRresponse()) {
        if (msg == WM_RBUTTONUP) m_hover = nullptr;
        return;
    }
    BOOL inside = hover->GetRect().PtInRect(point);
    if (msg == WM_RBUTTONUP)
        hover->OnRButtonUp(flags, point);
    else
        hover->OnRButtonDblClk(flags, point);
    if (!inside && m_hover == hover) m_hover = nullptr;
}

BOOL InputRouter::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    if (!m_manager.IsLive()) return 0;
    POINT p = CPoint::FromLParam(lParam);
    ::ScreenToClient(m_manager.GetPaintWnd(), &p);
    CPoint point(p);
    // Whole notches only: -240 gives 2 steps downward (direction 1), 120 gives 1 step upward
    // (direction 0), and 60 gives no step at all.
    int delta = static_cast<short>(HIWORD(wParam));
    int steps = std::abs(delta / 120);
    UINT direction = (delta / 120 <= 0) ? 1 : 0;
    BOOL any = FALSE;
    for (int i = 0; i < steps; ++i) {
        // Each step goes to the hover control first, then to the first control in list order that
        // takes it.
        if (m_hover && m_hover->OnScroll(1, direction, point)) {
            any = TRUE;
            continue;
        }
        for (MControl* c : ControlSnapshot(Controls()))
            if (c->OnScroll(1, direction, point)) {
                any = TRUE;
                break;
            }
    }
    return any;
}

void InputRouter::OnNcActivate(BOOL active) {
    m_active = active;
    if (!active) {
        m_tracking = FALSE;
        // The capture flag is cleared directly, without releasing the capture.
        m_manager.m_captured = FALSE;
        m_leftDblClk = FALSE;
        // When both buttons are held, only the left release is sent, and both flags are cleared.
        if (m_leftPressed) {
            m_leftPressed = m_rightPressed = FALSE;
            if (m_hover) m_hover->OnLButtonUp(0, kNowhere);
        } else if (m_rightPressed) {
            m_rightPressed = FALSE;
            if (m_hover) m_hover->OnRButtonUp(0, kNowhere);
        } else if (m_hover) {
            m_hover->OnMouseMove(0, kNowhere);
        }
        m_hover = nullptr;
    }
    // Repaints on activation as well as on deactivation.
    m_manager.Invalidate();
}

void InputRouter::OnKeyDown(WPARAM vk) {
    UINT modifier = PaintManager::GetModifierCode();
    UINT key = static_cast<UINT>(vk);
    // Each key goes to the hover control first, then to the first control that handles it, always
    // with a repeat count of 1.
    if (m_hover && m_hover->OnKeyDown(key, 1, modifier)) return;
    for (MControl* c : ControlSnapshot(Controls()))
        if (c->OnKeyDown(key, 1, modifier)) return;
}

namespace {
bool Focusable(MControl* c) { return c->IsVisible() && c->IsEnabled() && c->IsTabStop(); }
}  // namespace

MControl* InputRouter::GetNextFocusable() const {
    // A focus control that is not in the list leaves start at 0, which behaves the same as
    // wrapping round.
    size_t start = 0;
    if (m_focus) {
        for (size_t i = 0; i < Controls().size(); ++i)
            if (Controls()[i] == m_focus) start = i + 1;
        for (size_t i = start; i < Controls().size(); ++i)
            if (Focusable(Controls()[i])) return Controls()[i];
    }
    // Wraps to the first focusable control, so a focus control that is the only focusable one is
    // returned again.
    for (MControl* c : Controls())
        if (Focusable(c)) return c;
    return nullptr;
}

MControl* InputRouter::GetPrevFocusable() const {
    if (m_focus) {
        // A focus control that is not found leaves end at 0, so the search falls through to the
        // last focusable control.
        size_t end = 0;  // index of the focus control
        for (size_t i = 0; i < Controls().size(); ++i)
            if (Controls()[i] == m_focus) end = i;
        for (size_t i = end; i-- > 0;)
            if (Focusable(Controls()[i])) return Controls()[i];
    }
    for (auto it = Controls().rbegin(); it != Controls().rend(); ++it)
        if (Focusable(*it)) return *it;
    return nullptr;
}

void InputRouter::SetFocus(MControl* control) {
    // Assigning the same control again notifies nobody; TakeFocus below tells the control again
    // even then.
    if (control == m_focus) return;
    if (m_focus) m_focus->SetControlFocus(FALSE);
    if (control) control->SetControlFocus(TRUE);
    m_focus = control;
}

void InputRouter::TakeFocus(MControl* control) {
    if (m_focus && m_focus != control) m_focus->SetControlFocus(FALSE);
    if (control) control->SetControlFocus(TRUE);
    m_focus = control;
}

void InputRouter::DropHover() {
    m_hover = nullptr;
    // The capture is released only when a button was held. Focus stays as it is.
    if (IsButtonPressed()) m_manager.ReleaseCapture();
    m_leftPressed = m_rightPressed = m_dragArmed = FALSE;
}

void InputRouter::Reset() {
    // Hover and focus are forgotten without telling either control; of the press state, only the
    // left press is cleared.
    m_hover = m_focus = nullptr;
    m_tracking = m_leftPressed = FALSE;
}

}  // namespace QxUI
