/*
 * Provides the base of the control tree: each control keeps area children, drawn beneath it, and
 * ordinary children, drawn over it and given input. Mouse, key, scroll and timer events walk down
 * to a capture child or to the children under the point, and the OnControl* hooks run when no
 * child takes the event. Changes to geometry, visibility or enablement report a rectangle to the
 * parent through RequestUpdate. Focus, tooltips, timers and deferred deletion go through the
 * PaintManager given by SetManager; without one, children are deleted at once and those features
 * do nothing.
 */
#include "toolkit/core/m_control.h"

#include <algorithm>

#include "toolkit/core/control_snapshot.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

// The control starts with no manager, no capture child and no cursor, and m_outside starts TRUE.
MControl::MControl(MObject* parent, UINT id, CRect rect, BOOL visible, BOOL enabled, BOOL mouseResponse)
    : m_parent(parent),
      m_manager(nullptr),
      m_id(id),
      m_rect(rect),
      m_visible(visible),
      m_enabled(enabled),
      m_draggable(FALSE),
      m_mouseResponse(mouseResponse),
      m_tabStop(FALSE),
      m_dblClkMode(FALSE),
      m_pressedInside(FALSE),
      m_keyDown(FALSE),
      m_focused(FALSE),
      m_hotKey(0),
      m_hotKeyModifier(0),
      m_cacheValid(FALSE),
      m_animationFrame(FALSE),
      m_runTimer(FALSE),
      m_imageEffect(FALSE),
      m_captureChild(nullptr),
      m_cursor(nullptr),
      m_outsideTracking(FALSE),
      m_dblClkNotify(FALSE),
      m_keyNotify(FALSE),
      m_outside(TRUE),
      m_removed(FALSE) {}

MControl::~MControl() {
    // Children are removed first, while m_manager is still set, so each one is disposed of through
    // the manager.
    RemoveAllControl();
    // The manager must not keep pointers to a deleted control, however it was deleted.
    if (m_manager) m_manager->Forget(this);
}

const wchar_t* MControl::GetClassNameW() const { return L"PnControl"; }

void MControl::InitControl(PaintManager*) {}
// A hidden control never takes a hit.
BOOL MControl::PtInRect(CPoint point) { return m_visible && CRect(m_rect).PtInRect(point); }

BOOL MControl::DrawSubControls(HDC& hdc, CRect paint) {
    for (MControl* child : ControlSnapshot(m_controls))
        if (child->IsVisible()) child->Draw(hdc, paint);
    return TRUE;
}

BOOL MControl::IsDraw(CPoint) { return 0; }

// The cache flag passes only to children that overlap this control's rect.
void MControl::SetUpdate(BOOL valid, DWORD colour) {
    m_cacheValid = valid;
    for (MControl* child : ControlSnapshot(m_controls))
        if (CRect(m_rect).Intersects(child->GetRect())) child->SetUpdate(valid, colour);
}

BOOL MControl::SetControlFocus(BOOL focus) {
    // Losing focus clears focus down the whole subtree; gaining focus does nothing at this level.
    if (!focus) {
        for (MControl* child : ControlSnapshot(m_controls)) child->SetControlFocus(FALSE);
    }
    return 0;
}

void MControl::InitUI(CRect) {}
BOOL MControl::OnMousePointChange(CPoint&) { return 0; }
BOOL MControl::OnCheckMouseResponse(UINT, CPoint) { return TRUE; }
LRESULT MControl::OnWindowMessage(UINT, WPARAM, LPARAM) { return 0; }
LRESULT MControl::OnMessage(UINT, UINT, UINT, LPARAM) { return 0; }
void MControl::SetControlRect(CRect rect) { m_rect = rect; }
void MControl::SetControlVisible(BOOL visible) { m_visible = visible; }
void MControl::SetControlWndVisible(BOOL) {}
void MControl::SetControlEnabled(BOOL enabled) { m_enabled = enabled; }
BOOL MControl::OnControlTimer() { return 0; }
HBITMAP MControl::GetControlDropBitmap() { return nullptr; }
BOOL MControl::OnControlMouseMove(UINT, CPoint) { return 0; }

BOOL MControl::OnControlSetCursor(UINT, CPoint point) {
    // This tests the raw rect, so visibility is not checked here.
    if (m_cursor && CRect(m_rect).PtInRect(point)) {
        ::SetCursor(m_cursor);
        return TRUE;
    }
    return FALSE;
}

BOOL MControl::OnControlLButtonDown(UINT, CPoint) { return 0; }
BOOL MControl::OnControlLButtonUp(UINT, CPoint) { return 0; }
BOOL MControl::OnControlLButtonDblClk(UINT, CPoint) { return 0; }
BOOL MControl::OnControlScroll(int, UINT, CPoint) { return 0; }
BOOL MControl::OnControlRButtonDown(UINT, CPoint) { return 0; }
BOOL MControl::OnControlRButtonUp(UINT, CPoint) { return 0; }
BOOL MControl::OnControlRButtonDblClk(UINT, CPoint) { return 0; }

BOOL MControl::OnControlKeyDown(UINT vk, UINT, UINT modifier) {
    // A hot key of 0 never matches, and the modifier must match exactly.
    return (m_hotKey != 0 && vk == m_hotKey && modifier == m_hotKeyModifier) ? TRUE : FALSE;
}

void MControl::OnPositionChange() {}

void MControl::InvalidateRect(const RECT*, BOOL erase) {
    if (!m_manager) return;
    // The rectangle passed in is ignored; the whole control rect is invalidated.
    m_manager->InvalidateRect(CRect(m_rect), erase);
}

// --- geometry and state ---------------------------------------------------------------------

void MControl::RequestUpdate(CRect rect, BOOL invalidateCache) {
    // The parent decides what to repaint; with no parent nothing happens.
    if (m_parent) m_parent->OnControlUpdate(rect, invalidateCache, this);
}

void MControl::SetRect(CRect rect) {
    CRect old(m_rect);
    SetControlRect(rect);
    if (m_visible) {
        CRect both;
        // The union covers the area left behind as well; moving (0,0,10,10) to (5,0,15,10)
        // repaints (0,0,15,10).
        both.UnionRect(old, rect);
        RequestUpdate(both, TRUE);
    }
}

void MControl::SetRect(int x, int y, int cx, int cy) { SetRect(CRect(x, y, x + cx, y + cy)); }

void MControl::SetVisible(BOOL visible) { SetVisible(visible, TRUE); }

void MControl::SetVisible(BOOL visible, BOOL repaint) {
    // Both sides are normalised, so TRUE and any other nonzero value count as the same state, and
    // an unchanged state causes no repaint.
    if ((visible != FALSE) == (m_visible != FALSE)) return;
    SetControlVisible(visible);
    if (repaint) RequestUpdate(CRect(m_rect), TRUE);
}

void MControl::SetEnabled(BOOL enabled) {
    if ((enabled != FALSE) == (m_enabled != FALSE)) return;
    SetControlEnabled(enabled);
    // A hidden control changes state without a repaint.
    if (m_visible) RequestUpdate(CRect(m_rect), TRUE);
}

BOOL MControl::IsParentVisible() {
    MObject* parent = m_parent;
    // A control with no parent counts as not shown.
    if (!parent) return FALSE;
    if (parent->IsClass(L"MDialog")) return TRUE;
    // Window objects other than dialogs (popups) carry no class name and end the walk: the
    // control then counts as shown by its window.
    const wchar_t* name = parent->GetClassNameW();
    if (!name) return TRUE;
    auto* control = dynamic_cast<MControl*>(parent);
    if (!control) return TRUE;
    return control->IsVisible() && control->IsParentVisible();
}

void MControl::SetTooltip(const wchar_t* text) { m_tooltip = CString(text); }

// Unlike the one-argument overload, which only stores text for OnMouseMove, this shows the tip at
// once and records this control's id as its owner.
void MControl::SetTooltip(CString text, CRect rect) {
    if (!m_manager) return;
    m_manager->SetTooltip(text, rect);
    m_manager->SetTooltipCtrlID(static_cast<int>(m_id));
}

void MControl::ClearTooltip() {
    if (!m_manager) return;
    m_manager->ClearTooltip();
    m_manager->SetTooltipCtrlID(0);
}

int MControl::SetCursorEx(const wchar_t* name) {
    if (!name) return 0;
    struct Entry {
        const wchar_t* name;
        LPCWSTR id;
    };
    static const Entry table[] = {{L"arrow", IDC_ARROW}, {L"wait", IDC_WAIT},     {L"cross", IDC_CROSS},
                                  {L"sizewe", IDC_SIZEWE}, {L"sizens", IDC_SIZENS}, {L"hand", IDC_HAND},
                                  {L"help", IDC_HELP}};
    // An unknown name leaves the cursor unchanged, and the result is always 0.
    for (const Entry& e : table)
        if (wcscmp(e.name, name) == 0) m_cursor = ::LoadCursorW(nullptr, e.id);
    return 0;
}

void MControl::UpdateControl(BOOL invalidateCache, BOOL force) {
    if (m_visible || force) RequestUpdate(CRect(m_rect), invalidateCache);
}

void MControl::UpdateControl(CRect rect, BOOL invalidateCache, BOOL force) {
    if (m_visible || force) RequestUpdate(rect, invalidateCache);
}

void MControl::UpdateAControl(BOOL flag, BOOL force) {
    if (!(m_visible || force)) return;
    // A FALSE flag marks an animation frame; the cache is kept, because FALSE is passed for it.
    m_animationFrame = !flag;
    RequestUpdate(CRect(m_rect), FALSE);
}

void MControl::UpdateMemDC(HDC& hdc, int cx, int cy) {
    m_cacheValid = TRUE;
    // Kept while the size stays; a surface that cannot be made leaves GetMemDC NULL, and the
    // painters then draw nothing from it.
    m_memSurface.Resize(hdc, cx, cy);
}

void MControl::UpdateAnimateDC(HDC& hdc, int cx, int cy) {
    m_animationFrame = TRUE;
    // The animation surface is released first, so it is always recreated rather than reused.
    m_animSurface.Release();
    m_animSurface.Resize(hdc, cx, cy);
}

void MControl::Draw(HDC& hdc, CRect paint) {
    if (!m_visible || !CRect(m_rect).Intersects(paint)) return;
    // Area children are drawn first, and only those overlapping this control; then the control
    // itself, then its children on top.
    for (MControl* area : ControlSnapshot(m_areas))
        if (CRect(m_rect).Intersects(area->GetRect())) area->Draw(hdc, paint);
    DrawControl(hdc, paint);
    DrawSubControls(hdc, paint);
}

// --- children -------------------------------------------------------------------------------

MControl* MControl::GetControl(UINT id) {
    // The search is depth-first, controls before areas, and the first match wins when ids repeat.
    for (MControl* child : m_controls) {
        if (child->GetControlID() == id) return child;
        if (MControl* found = child->GetControl(id)) return found;
    }
    for (MControl* area : m_areas) {
        if (area->GetControlID() == id) return area;
        if (MControl* found = area->GetControl(id)) return found;
    }
    return nullptr;
}

int MControl::RemoveControl(MControl* child) {
    // Only direct ordinary children are removed; areas are not searched, and the result is always
    // 0.
    if (!child) return 0;
    auto it = std::find(m_controls.begin(), m_controls.end(), child);
    if (it == m_controls.end()) return 0;
    m_controls.erase(it);
    // Capture and manager focus are cleared before disposal, so neither keeps a pointer to the
    // child.
    if (m_captureChild == child) m_captureChild = nullptr;
    if (m_manager && m_manager->GetFocusControl() == child) m_manager->SetFocusControl(nullptr);
    DeleteChild(child);
    return 0;
}

void MControl::RemoveAllControl() {
    std::vector<MControl*> areas, controls;
    // The lists are emptied before any child is deleted, so nothing that runs during a deletion
    // sees stale entries.
    areas.swap(m_areas);
    controls.swap(m_controls);
    m_captureChild = nullptr;
    for (MControl* c : areas) DeleteChild(c);
    for (MControl* c : controls) {
        if (m_manager && m_manager->GetFocusControl() == c) m_manager->SetFocusControl(nullptr);
        DeleteChild(c);
    }
}

void MControl::MarkRemoved() {
    // The whole subtree is marked; OnMouseMove refuses to capture a removed child.
    m_removed = TRUE;
    for (MControl* c : m_areas) c->MarkRemoved();
    for (MControl* c : m_controls) c->MarkRemoved();
}

void MControl::DeleteChild(MControl* child) {
    // The manager forgets it at once and defers the delete while one of its handlers may run.
    if (m_manager)
        m_manager->DisposeControl(child);
    else
        delete child;
}

void MControl::AddChildControl(MControl* child, UINT list) {
    if (!child) return;
    // List 0 means the area list, and any other value means the ordinary list; duplicates are not
    // checked.
    if (list == 0) {
        m_areas.push_back(child);
    } else {
        m_controls.push_back(child);
    }
}

void MControl::AddMTimer() {
    if (m_manager) m_manager->AddMTimer(this);
}

void MControl::SetManager(PaintManager* manager) {
    m_manager = manager;
    // The manager is stored before InitControl runs, so overrides can already use it.
    InitControl(manager);
}

// --- input ----------------------------------------------------------------------------------

CPoint MControl::ChildPoint(MControl* child, const CPoint& original, const CPoint& changed) {
    UINT id = child->GetControlID();
    // Children with ids 1 and 2 receive the point as it was before OnMousePointChange; all others
    // receive the changed point.
    return (id == 1 || id == 2) ? original : changed;
}

void MControl::SetFocusToSelf() {
    if (m_manager) m_manager->TakeFocus(this);
}

BOOL MControl::OnMouseMove(UINT flags, CPoint point) {
    if (!m_visible || !m_mouseResponse) return FALSE;
    CPoint original = point;
    OnMousePointChange(point);
    // A move that drops the capture still reports TRUE.
    MControl* hadCapture = m_captureChild;
    if (m_captureChild) {
        CPoint cp = ChildPoint(m_captureChild, original, point);
        // The capture child keeps the moves while the pointer is over it and it responds, or while
        // a press that started inside this control is held, so a drag keeps going off the child.
        if ((m_captureChild->PtInRect(cp) && m_captureChild->OnCheckMouseResponse(flags, cp)) || m_pressedInside)
            return m_captureChild->OnMouseMove(flags, cp) ? TRUE : FALSE;
        m_captureChild = nullptr;
    }
    if (!m_tooltip.IsEmpty() && PtInRect(point) && OnCheckMouseResponse(flags, point) && m_manager &&
        m_manager->GetTooltipCtrlID() != static_cast<int>(m_id)) {
        m_manager->SetTooltip(m_tooltip);
        m_manager->SetTooltipCtrlID(static_cast<int>(m_id));
    }
    OnControlSetCursor(flags, point);
    BOOL result = OnControlMouseMove(flags, point);
    // m_outside becomes 1 outside the rect and 0 inside, and only when outside tracking is on.
    if (m_outsideTracking) m_outside = CRect(m_rect).PtInRect(point) ? 0 : 1;
    // While a press is held inside, children are not offered the move.
    if (m_pressedInside) return result;
    for (MControl* child : ControlSnapshot(m_controls)) {
        CPoint cp = ChildPoint(child, original, point);
        // A later child that handles the move and contains the point replaces an earlier one as
        // capture.
        if (child->OnMouseMove(flags, cp) && child->PtInRect(cp) && !child->IsRemoved()) {
            m_captureChild = child;
            result = TRUE;
        }
    }
    return (m_captureChild || hadCapture) ? TRUE : result;
}

const MControl::Button MControl::kLeftButton = {
    &MControl::OnLButtonDown,        &MControl::OnLButtonUp,        &MControl::OnLButtonDblClk,
    &MControl::OnControlLButtonDown, &MControl::OnControlLButtonUp, &MControl::OnControlLButtonDblClk,
    true};
const MControl::Button MControl::kRightButton = {
    &MControl::OnRButtonDown,        &MControl::OnRButtonUp,        &MControl::OnRButtonDblClk,
    &MControl::OnControlRButtonDown, &MControl::OnControlRButtonUp, &MControl::OnControlRButtonDblClk,
    false};

BOOL MControl::OnLButtonDown(UINT flags, CPoint point) { return RouteButtonDown(kLeftButton, flags, point); }
BOOL MControl::OnRButtonDown(UINT flags, CPoint point) { return RouteButtonDown(kRightButton, flags, point); }
BOOL MControl::OnLButtonUp(UINT flags, CPoint point) { return RouteButtonUp(kLeftButton, flags, point); }
BOOL MControl::OnRButtonUp(UINT flags, CPoint point) { return RouteButtonUp(kRightButton, flags, point); }
BOOL MControl::OnLButtonDblClk(UINT flags, CPoint point) { return RouteButtonDblClk(kLeftButton, flags, point); }
BOOL MControl::OnRButtonDblClk(UINT flags, CPoint point) { return RouteButtonDblClk(kRightButton, flags, point); }

BOOL MControl::RouteButtonDown(const Button& button, UINT flags, CPoint point) {
    if (!m_visible || !m_mouseResponse) return FALSE;
    CPoint original = point;
    OnMousePointChange(point);
    // This records whether the press landed in the rect; OnMouseMove uses it to keep the capture.
    m_pressedInside = CRect(m_rect).PtInRect(point);
    // The last matching child in the list becomes the capture.
    for (MControl* child : m_controls) {
        CPoint cp = ChildPoint(child, original, point);
        if (child->PtInRect(cp) && child->IsVisible() && child->IsEnabled() && child->GetRresponse())
            m_captureChild = child;
    }
    if (m_captureChild) return (m_captureChild->*button.down)(flags, ChildPoint(m_captureChild, original, point));
    // When no child is captured, this control takes focus through the manager and runs its own
    // down hook.
    SetFocusToSelf();
    return (this->*button.controlDown)(flags, point);
}

BOOL MControl::RouteButtonUp(const Button& button, UINT flags, CPoint point) {
    if (!m_visible || !m_mouseResponse) return FALSE;
    CPoint original = point;
    OnMousePointChange(point);
    // The release clears the held press, but the capture child stays until a move drops it.
    m_pressedInside = FALSE;
    if (m_captureChild) return (m_captureChild->*button.up)(flags, ChildPoint(m_captureChild, original, point));
    return (this->*button.controlUp)(flags, point);
}

BOOL MControl::RouteButtonDblClk(const Button& button, UINT flags, CPoint point) {
    if (!m_visible || !m_mouseResponse) return FALSE;
    CPoint original = point;
    OnMousePointChange(point);
    m_pressedInside = FALSE;
    if (!m_captureChild) {
        // Without double-click mode, a double click is handled as another press.
        if (!m_dblClkMode) return (this->*button.controlDown)(flags, point);
        // The notification is sent only for the left button; point is passed by address, so it is
        // valid only during the call.
        if (button.notifiesDblClk && m_dblClkNotify && CRect(m_rect).PtInRect(point) && m_parent)
            m_parent->OnBaseMessage(m_id, NOTIFY_DBLCLK, flags, reinterpret_cast<LPARAM>(&point));
        return (this->*button.controlDblClk)(flags, point);
    }
    CPoint cp = ChildPoint(m_captureChild, original, point);
    if ((m_captureChild->*button.dblClk)(flags, cp)) return TRUE;
    // A child without double-click mode that ignored the double click gets it as a press.
    if (!m_captureChild->GetDblClk()) return (m_captureChild->*button.down)(flags, cp);
    return FALSE;
}

BOOL MControl::OnScroll(int steps, UINT direction, CPoint point) {
    // Unlike the other handlers, scrolling also requires the control to be enabled.
    if (!m_visible || !m_mouseResponse || !m_enabled) return FALSE;
    if (m_captureChild && m_captureChild->PtInRect(point) && m_captureChild->OnCheckMouseResponse(0, point))
        return m_captureChild->OnScroll(steps, direction, point);
    if (!CRect(m_rect).PtInRect(point)) return FALSE;
    if (OnControlScroll(steps, direction, point)) return TRUE;
    for (MControl* child : ControlSnapshot(m_controls))
        if (child->PtInRect(point) && child->OnScroll(steps, direction, point)) return TRUE;
    return FALSE;
}

BOOL MControl::OnKeyDown(UINT vk, UINT repeat, UINT modifier) {
    if (!m_visible || !m_mouseResponse) return FALSE;
    // The key goes down to the focused child, if there is one.
    for (MControl* child : ControlSnapshot(m_controls))
        if (child->IsFocused()) return child->OnKeyDown(vk, repeat, modifier);
    auto notify = [&] {
        // The notification is sent whether or not the key was handled, except when the focused
        // child or the capture child handled it.
        if (m_keyNotify && m_parent) m_parent->OnBaseMessage(m_id, NOTIFY_KEY, vk, static_cast<LPARAM>(modifier));
    };
    if (m_captureChild && m_captureChild->OnKeyDown(vk, repeat, modifier)) return TRUE;
    if (OnControlKeyDown(vk, repeat, modifier)) {
        notify();
        return TRUE;
    }
    for (MControl* child : ControlSnapshot(m_controls))
        if (child->OnKeyDown(vk, repeat, modifier)) {
            notify();
            return TRUE;
        }
    notify();
    return FALSE;
}

BOOL MControl::OnKeyUp(UINT, UINT, UINT) { return 0; }

BOOL MControl::OnTimer() {
    BOOL result = OnControlTimer();
    for (MControl* child : ControlSnapshot(m_controls))
        if (child->IsRunTimer() && child->IsVisible()) result |= child->OnTimer();
    return result;
}

BOOL MControl::IsFocusControl() { return m_manager && m_manager->GetFocusControl() == this; }

LRESULT MControl::SendMessageW(UINT code, WPARAM wParam, LPARAM lParam) {
    // wParam is narrowed to UINT; with no parent the result is 0.
    return m_parent ? m_parent->OnBaseMessage(m_id, code, static_cast<UINT>(wParam), lParam) : 0;
}

int MControl::PositionItem2Value(const PN_POSITION_ITEM& item, int from, int to) {
    // With from 0 and to 200 and a value of 10: kind 0 gives 10, or 190 from the end; kind 1 gives
    // 110, or 90 from the end; kind 2 with 50 gives 100, and with 150 it is capped at 200.
    switch (item.kind) {
    case 0: return item.fromEnd ? to - item.value : from + item.value;
    case 1: return from + (to - from) / 2 + (item.fromEnd ? -item.value : item.value);
    case 2: return std::min(to, from + (to - from) * item.value / 100);
    default: return 0;
    }
}

}  // namespace QxUI
