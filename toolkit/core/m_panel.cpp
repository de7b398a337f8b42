/*
 * A container control whose children may extend past its rectangle, with a vertical and a
 * horizontal bar kept among its own children. SetControlRect measures the content extent (the
 * virtual size) from the children's unscrolled rectangles, places the bars along the right and
 * bottom edges, and shows each bar only while the content overflows in that direction. While
 * anything overflows, drawing shifts the device context by the scroll offset and mouse points are
 * shifted by the same amount, so children work in their unscrolled coordinates. Bar notifications
 * and wheel steps both end in OnScrolled, which marks every child for redraw.
 */
#include "toolkit/core/m_panel.h"

#include <algorithm>

#include "toolkit/controls/c_scroll_horizontal.h"
#include "toolkit/controls/c_scroll_vertical.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

MPanel::MPanel(MObject* parent, UINT id, CRect rect, BOOL visible)
    : MControlFont(parent, id, rect, L"", visible, TRUE, TRUE),
      m_initialised(FALSE),
      m_virtualHeight(0),
      m_virtualWidth(0),
      m_vScroll(nullptr),
      m_hScroll(nullptr),
      m_barThickness(5),
      m_scrollEnabled(TRUE) {
    m_dblClkMode = TRUE;
    // The bars get a 5-pixel placeholder rectangle; SetControlRect below gives them their real
    // place. Their ids, 1 and 2, are what OnMessage tests.
    m_vScroll = new CScrollVertical(this, 1, CRect(-5, 0, 0, 0), TRUE);
    m_hScroll = new CScrollHorizontal(this, 2, CRect(0, -5, 0, 0), TRUE);
    // Range 0 until the content has been measured.
    m_vScroll->SetScrollMaxRange(0);
    m_hScroll->SetScrollMaxRange(0);
    AddChildControl(m_vScroll, 1);
    AddChildControl(m_hScroll, 1);
    // With no other children yet the virtual size stays 0, so both bars end hidden.
    MPanel::SetControlRect(rect);
}

LRESULT MPanel::OnBaseMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    return OnMessage(id, code, wParam, lParam);
}

LRESULT MPanel::OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    // A bar dragged or paged by the user moves the content.
    if (code == NOTIFY_VALUE && ((id == 1 && m_vScroll->IsChangeing()) || (id == 2 && m_hScroll->IsChangeing())))
        OnScrolled();
    // Every notification, bar ones included, goes on to the parent with its id unchanged; 0
    // without a parent.
    return m_parent ? m_parent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

LRESULT MPanel::OnControlUpdate(CRect rect, int flag, MControl* control) {
    if (!control) return 0;
    if (flag) control->SetUpdate(FALSE, 0);
    // m_initialised is set only by InitControl, so before that only the invalidation below runs.
    if (m_initialised) {
        // Children drawn after `control` over the same place hold a stale picture of it.
        std::vector<MControl*> children = m_controls;
        auto it = std::find(children.begin(), children.end(), control);
        if (it != children.end())
            for (++it; it != children.end(); ++it)
                if ((*it)->IsVisible() && (*it)->GetRect().Intersects(rect)) (*it)->SetUpdate(FALSE, 0);
    }
    // The whole panel is invalidated: `rect` may be in scrolled content coordinates, which need
    // not match where it shows.
    InvalidateRect(nullptr, FALSE);
    return 0;
}

void MPanel::InitControl(PaintManager* manager) {
    m_initialised = TRUE;
    m_vScroll->SetManager(manager);
    m_hScroll->SetManager(manager);
}

void MPanel::DrawControl(HDC&, CRect) {}

BOOL MPanel::ContentFits() const {
    CRect r(m_rect);
    // Equal sizes count as fitting; both directions must fit.
    return r.Height() >= m_virtualHeight && r.Width() >= m_virtualWidth;
}

CPoint MPanel::GetScrollOffset() const {
    CPoint offset(0, 0);
    // With scrolling off or nothing overflowing, the offset is (0, 0) whatever positions the bars
    // hold.
    if (!m_scrollEnabled || ContentFits()) return offset;
    CRect r(m_rect);
    int vMax = m_vScroll->GetScrollMaxRange(), hMax = m_hScroll->GetScrollMaxRange();
    // Example: virtual height 500, panel height 200, range 500 (SetControlRect sets it to the
    // virtual height), position 250: offset.y = 300 * 250 / 500 = 150. The bar's range is thus
    // mapped onto the 300 hidden pixels. The 64-bit product keeps large extents from overflowing.
    if (vMax > 0)
        offset.y = static_cast<int>(static_cast<long long>(std::max(0, m_virtualHeight - r.Height())) *
                                    m_vScroll->GetScrollCurrentPos() / vMax);
    if (hMax > 0)
        offset.x = static_cast<int>(static_cast<long long>(std::max(0, m_virtualWidth - r.Width())) *
                                    m_hScroll->GetScrollCurrentPos() / hMax);
    return offset;
}

BOOL MPanel::DrawSubControls(HDC& hdc, CRect paint) {
    // Without overflow the base draws all children, bars included, unshifted.
    if (!m_scrollEnabled || ContentFits()) return MControl::DrawSubControls(hdc, paint);
    // The content is drawn shifted by the scroll offset and cut to the panel; the bars on top.
    std::vector<MControl*> children = m_controls;
    CRect visible;
    // When the paint rectangle misses the panel no content is drawn, but the bars below still are.
    if (visible.IntersectRect(CRect(m_rect), paint)) {
        CPoint offset = GetScrollOffset();
        // SaveDC and RestoreDC bracket the clip and viewport change, so whatever is drawn later
        // gets the device context unchanged.
        int saved = ::SaveDC(hdc);
        ::IntersectClipRect(hdc, visible.left, visible.top, visible.right, visible.bottom);
        ::OffsetViewportOrgEx(hdc, -offset.x, -offset.y, nullptr);
        CRect contentPaint = visible;
        // The paint rectangle moves by +offset into content coordinates to match the viewport
        // moved by -offset. A child at content y 400 with offset 150 lands at y 250.
        contentPaint.OffsetRect(offset.x, offset.y);
        for (MControl* child : children)
            if (child != m_vScroll && child != m_hScroll && child->IsVisible()) child->Draw(hdc, contentPaint);
        ::RestoreDC(hdc, saved);
    }
    // Bars are drawn after RestoreDC with the unshifted paint rectangle, so they stay put over the
    // moving content.
    for (MControl* bar : {static_cast<MControl*>(m_vScroll), static_cast<MControl*>(m_hScroll)})
        if (bar->IsVisible()) bar->Draw(hdc, paint);
    return TRUE;
}

BOOL MPanel::OnMousePointChange(CPoint& point) {
    // Returns TRUE only when the point was moved into content coordinates, using the same offset
    // as drawing.
    if (!m_scrollEnabled || ContentFits()) return FALSE;
    CPoint offset = GetScrollOffset();
    point.x += offset.x;
    point.y += offset.y;
    return TRUE;
}

BOOL MPanel::OnCheckMouseResponse(UINT, CPoint) { return TRUE; }

LRESULT MPanel::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The loop works on a copy of the child list, so a handler that adds or removes children
    // cannot invalidate it. The first child to answer nonzero ends the loop.
    std::vector<MControl*> children = m_controls;
    for (MControl* child : children)
        if (child->OnWindowMessage(msg, wParam, lParam)) return TRUE;
    return 0;
}

void MPanel::SetControlRect(CRect rect) {
    // Both extents are measured afresh from 0 on each call and only grow inside the loop.
    m_virtualHeight = 0;
    m_virtualWidth = 0;
    m_rect = rect;
    std::vector<MControl*> children = m_controls;
    // Moving a visible bar repaints the union of its old and new places, so no stale bar picture
    // stays behind.
    auto place = [](MControl* bar, CRect to) {
        CRect old = bar->GetRect();
        bar->SetControlRect(to);
        if (bar->IsVisible()) {
            CRect both;
            both.UnionRect(old, to);
            bar->UpdateControl(both, TRUE, FALSE);
        }
    };
    for (MControl* child : children) {
        if (child == m_vScroll) {
            place(child, CRect(rect.right - m_barThickness, rect.top, rect.right, rect.bottom));
        } else if (child == m_hScroll) {
            place(child, CRect(rect.left, rect.bottom - m_barThickness, rect.right, rect.bottom));
        } else {
            CRect r = child->GetRect();
            // The extent is measured from the panel's top-left: a child whose bottom is at
            // rect.top + 480 makes the virtual height 480. Children are not moved here.
            m_virtualHeight = std::max(m_virtualHeight, static_cast<int>(r.bottom - rect.top));
            m_virtualWidth = std::max(m_virtualWidth, static_cast<int>(r.right - rect.left));
        }
    }
    BOOL needVertical = rect.Height() < m_virtualHeight;
    // Visibility is changed only when it differs, compared as booleans because a BOOL may hold any
    // nonzero value.
    if ((m_vScroll->IsVisible() != FALSE) != (needVertical != FALSE)) m_vScroll->SetVisible(needVertical);
    // The range is the virtual size in pixels; GetScrollOffset rescales it to the hidden part.
    m_vScroll->SetScrollMaxRange(m_virtualHeight);
    BOOL needHorizontal = rect.Width() < m_virtualWidth;
    if ((m_hScroll->IsVisible() != FALSE) != (needHorizontal != FALSE)) m_hScroll->SetVisible(needHorizontal);
    m_hScroll->SetScrollMaxRange(m_virtualWidth);
}

void MPanel::SetControlVisible(BOOL visible) {
    // Only the panel's own flag changes; children keep theirs, and SetControlWndVisible does
    // nothing here.
    m_visible = visible;
    SetControlWndVisible(visible);
}

void MPanel::SetControlWndVisible(BOOL) {}

void MPanel::SetControlEnabled(BOOL enabled) {
    m_enabled = enabled;
    std::vector<MControl*> children = m_controls;
    for (MControl* child : children) {
        // Children already in the requested state are skipped, so only the ones that change
        // repaint.
        if ((child->IsEnabled() != FALSE) == (enabled != FALSE)) continue;
        child->SetControlEnabled(enabled);
        if (child->IsVisible()) child->UpdateControl(TRUE);
    }
}

BOOL MPanel::OnControlScroll(int, UINT direction, CPoint) {
    // The wheel scrolls only vertically, and only while the content is at least as tall as the
    // panel; exactly equal heights still pass. direction 1 steps forward, any other value back.
    if (!m_scrollEnabled || m_virtualHeight < CRect(m_rect).Height()) return FALSE;
    int old = m_vScroll->GetScrollCurrentPos();
    int step = m_vScroll->GetScrollStep();
    // Example: step 20, position 490, range 500: a step forward clamps to 500. Another step
    // forward leaves 500 unchanged, so nothing repaints.
    int next = std::clamp(direction == 1 ? old + step : old - step, 0, std::max(0, m_vScroll->GetScrollMaxRange()));
    m_vScroll->SetScrollCurrentPos(next);
    if (m_vScroll->GetScrollCurrentPos() != old) OnScrolled();
    return TRUE;
}

void MPanel::OnScrolled() {
    std::vector<MControl*> children = m_controls;
    // Every child has moved on screen, so each one is marked for redraw.
    for (MControl* child : children) child->SetUpdate(FALSE, 0);
    if (m_vScroll->IsVisible()) m_vScroll->UpdateControl(TRUE);
    // The bar is updated on its own; the panel repaints itself only when visible.
    if (m_visible) UpdateControl(TRUE);
}

void MPanel::InvalidateRect(const RECT* rect, BOOL erase) {
    // A panel inside a scrolled panel has content coordinates: its parent knows where it shows.
    if (auto* outer = dynamic_cast<MPanel*>(m_parent)) {
        outer->InvalidateRect(rect, erase);
        return;
    }
    MControl::InvalidateRect(rect, erase);
}

MControl* MPanel::CreateArea(const wchar_t* className, UINT id, CRect rect, const wchar_t* title, int a, int b) {
    // List 0 is the area list and list 1 the control list, as in the painted window.
    return CreateControl(0, this, className, id, rect, title, a, b);
}

MControl* MPanel::CreateControl(const wchar_t* className, UINT id, CRect rect, const wchar_t* title, int a, int b) {
    return CreateControl(1, this, className, id, rect, title, a, b);
}

MControl* MPanel::CreateControl(UINT list, MObject* parent, const wchar_t* className, UINT id, CRect rect,
                                const wchar_t* title, int a, int b) {
    MControl* control = ControlFactory::CreateInPanel(parent, className, id, rect, title, a, b);
    if (!control) return nullptr;
    // Without a manager yet, the control is left without one here.
    if (m_manager) control->SetManager(m_manager);
    // Any other list number returns the control without adding it to the panel's lists.
    if (list == 0 || list == 1) AddChildControl(control, list);
    // The virtual size and the bars take the new child into account only at the next
    // SetControlRect.
    return control;
}

BOOL MPanel::OnControlKeyUp(UINT, UINT, UINT) { return 0; }

}  // namespace QxUI
