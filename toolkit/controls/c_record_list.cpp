/*
 * Lists records in rows whose kind-2 (delay) rows can be edited in place by a CEditWindow opened
 * over the row's right end. Selection is the inclusive range between m_anchor and m_selected, and
 * mouse handlers first let TrackHover set m_hover, then move the selection and send press,
 * double-click or right-click notifications. EnsureVisible and EditItem both use ComputeListView
 * to turn scroll positions into pixel offsets, so a row can be scrolled into view and its editor
 * placed before the next draw. TakeEditText turns the editor's text back into row values.
 */
#include "toolkit/controls/c_record_list.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/controls/c_edit_window.h"
#include "toolkit/controls/c_scroll_vertical.h"
#include "toolkit/controls/list_geometry.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/look_strip.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

QXUI_REGISTER_CONTROL(L"CRecordList", [](MObject* p, UINT id, CRect r, const wchar_t*, int a, int) -> MControl* {
    return new CRecordList(p, id, r, a);
});

namespace {
// Only rows of this kind can open the editor.
constexpr int kDelayKind = 2;
constexpr int kEditorLimit = 4;
// The number an emptied delay editor stands for.
constexpr int kEmptyDelay = 10;
}  // namespace

CRecordList::CRecordList(MObject* parent, UINT id, CRect rect, BOOL visible)
    : MRowList(parent, id, rect, visible, 30) {
    SetTextColor(Gdiplus::Color(0xFF333333));
}

// The drawing width excludes the vertical scroll bar's thickness.
int CRecordList::DrawWidth() const { return CRect(m_rect).Width() - m_barThickness; }

void CRecordList::DrawRow(Gdiplus::Graphics& g, int index, const ListRow& row, const CRect& box, int width) {
    Gdiplus::ARGB colour = m_textColor;
    // The row being edited takes precedence over selection and hover. Only the rightmost 62 px get
    // the overlay's state 1, with a 6 px border.
    if (m_editEnabled && index == m_editRow) {
        // Background of the editor that sits over the row's right end; the row itself stays plain.
        DrawImageStateFrame(g, m_image, m_stateWidth, m_stateHeight, 1, CRect(width - 62, box.top, width, box.bottom), 6);
    } else if (InSelection(index)) {
        FillRow(g, box, m_selectFill);
        colour = m_highlightText;
    } else if (index == m_hover) {
        FillRow(g, box, m_hoverFill);
        colour = m_highlightText;
    }
    DrawRowIcon(g, row.kind, box);
    // With an image list the text starts after the icon column, otherwise at x 0.
    int x = m_imageList ? m_iconWidth : 0;
    DrawRowText(g, row.text,
                Gdiplus::RectF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(box.top),
                               static_cast<Gdiplus::REAL>(width - x), static_cast<Gdiplus::REAL>(m_rowHeight)),
                colour, Gdiplus::StringAlignmentNear);
}

BOOL CRecordList::InSelection(int index) const {
    int first = 0, last = 0;
    // Both ends are inclusive, and nothing is in the selection while no row is selected.
    return GetSelRange(first, last) && index >= first && index <= last;
}

BOOL CRecordList::OnControlLButtonDown(UINT flags, CPoint point) {
    if (!m_enabled || !CRect(m_rect).PtInRect(point)) return 0;
    TrackHover(point);
    int old = m_selected;
    int oldAnchor = m_anchor;
    // m_hover may be -1 when the press is below the last row, which clears the selection.
    m_selected = m_hover;
    // Shift extends from the anchor; a press elsewhere (or on no row) starts over.
    if (!(flags & MK_SHIFT) || !IsRowIndex(m_anchor) || m_hover < 0) m_anchor = m_hover;
    SendMessageW(NOTIFY_PRESS, static_cast<WPARAM>(m_selected), 0);
    // Any press closes an open editor before the repaint.
    HideEdit(FALSE);
    if (old != m_selected || oldAnchor != m_anchor) Repaint();
    return 1;
}

BOOL CRecordList::OnControlLButtonDblClk(UINT, CPoint point) {
    if (!m_enabled || !CRect(m_rect).PtInRect(point)) return 0;
    TrackHover(point);
    // The editor opens only when the double click lands inside the hovered row. The notification
    // is sent either way, with whatever row is selected.
    if (RowInWindow(m_hover).PtInRect(point)) {
        m_selected = m_hover;
        m_anchor = m_hover;
        ShowEdit();
        Repaint();
    }
    SendMessageW(NOTIFY_DBLCLK, static_cast<WPARAM>(m_selected), 0);
    return 1;
}

BOOL CRecordList::OnControlRButtonUp(UINT, CPoint point) {
    if (!m_enabled) return 0;
    TrackHover(point);
    int old = m_selected;
    // The selection follows the pointer even outside the list, but the notification needs a row
    // under a pointer inside the list.
    m_selected = m_hover;
    m_anchor = m_hover;
    if (CRect(m_rect).PtInRect(point) && m_selected >= 0)
        SendMessageW(NOTIFY_RCLICK, static_cast<WPARAM>(m_selected), 0);
    if (old != m_selected) Repaint();
    return 1;
}

void CRecordList::ShowEdit() {
    if (!m_enabled || !m_editEnabled || m_selected < 0) return;
    // The kind is read from m_hover, which the double click has just made equal to m_selected.
    if (!IsRowIndex(m_hover) || m_rows[m_hover].kind != kDelayKind) return;
    OpenRowEditor(m_selected, RowInWindow(m_selected));
}

BOOL CRecordList::OpenRowEditor(int index, const CRect& row) {
    // An empty rectangle stands for a row that is not on screen, and no editor is opened for it.
    if (row.IsRectEmpty()) return FALSE;
    if (!OpenEditor(index, RecordEditorRect(row, m_rowHeight, m_fontSize), 0xFFFFFF, 0x363B3E, TRUE, kEditorLimit))
        return FALSE;
    // Enter keeps what was typed and Escape what was there, as a click elsewhere would.
    m_editor->SetEndKeys(TRUE);
    return TRUE;
}

BOOL CRecordList::EditItem(int index) {
    // EditItem checks everything itself, so it works from code without a double click.
    if (!m_enabled || !m_editEnabled || !IsRowIndex(index) || m_rows[index].kind != kDelayKind) return FALSE;
    SetSelRange(index, index);
    EnsureVisible(index);
    // Where the next draw puts the row; what was drawn last may be from before the scroll.
    const CRect list(m_rect);
    const int offset = ComputeListView(GetItemCount(), m_rowHeight, list.Height(), m_vScroll->GetScrollCurrentPos(),
                                       m_vScroll->GetScrollMaxRange())
                           .offset;
    // For example, row 5 with a row height of 30 and an offset of 60 gets top = list.top + 90.
    const int top = list.top + index * m_rowHeight - offset;
    return OpenRowEditor(index, CRect(list.left, top, list.left + DrawWidth(), top + m_rowHeight));
}

int CRecordList::SetSelRange(int anchor, int current) {
    // Either index being negative clears the selection through SetCurSel(-1).
    if (anchor < 0 || current < 0) return SetCurSel(-1);
    // An index outside the rows changes nothing and returns 0.
    if (!IsRowIndex(anchor) || !IsRowIndex(current)) return 0;
    if (anchor != m_anchor || current != m_selected) {
        m_anchor = anchor;
        m_selected = current;
        Repaint();
    }
    return 1;
}

BOOL CRecordList::GetSelRange(int& first, int& last) const {
    first = last = -1;
    if (!IsRowIndex(m_selected)) return FALSE;
    // Without a valid anchor the range is the selected row alone.
    const int anchor = IsRowIndex(m_anchor) ? m_anchor : m_selected;
    first = std::min(anchor, m_selected);
    last = std::max(anchor, m_selected);
    return TRUE;
}

void CRecordList::EnsureVisible(int index) {
    const int height = CRect(m_rect).Height();
    const int content = GetItemCount() * m_rowHeight;
    const int range = m_vScroll->GetScrollMaxRange();
    // Nothing scrolls when every row already fits or the bar has no range.
    if (!IsRowIndex(index) || content <= height || range <= 0) return;
    const int position = m_vScroll->GetScrollCurrentPos();
    // Drawing shows content from (content - height) * position / range on.
    const int offset = ComputeListView(GetItemCount(), m_rowHeight, height, position, range).offset;
    const int top = index * m_rowHeight;
    int wanted = offset;
    if (top < offset) wanted = top;
    if (top + m_rowHeight > offset + height) wanted = top + m_rowHeight - height;
    if (wanted == offset) return;
    // The smallest position whose offset reaches the one wanted.
    const int scrollable = content - height;
    // This rounds up so the truncated offset reaches wanted, and long long keeps wanted * range
    // from overflowing. For example, 10 rows of 30 in a 120 px list with a range of 100: row 7
    // wants 120, the scrollable height is 180, and next = ceil(12000 / 180) = 67, whose offset is
    // 120.
    int next = static_cast<int>((static_cast<long long>(wanted) * range + scrollable - 1) / scrollable);
    m_vScroll->SetScrollCurrentPos(std::clamp(next, 0, range));
    Repaint();
}

BOOL CRecordList::TakeEditText(ListRow& row, const CString& text) {
    int n;
    if (!row.editText.IsEmpty()) {
        // A value row: nothing typed leaves it; its own number is no change.
        if (text.IsEmpty()) return FALSE;
        // Text that is not a number parses as 0. Typing "007" over a value of "7" compares 7 with
        // 7 and changes nothing.
        n = static_cast<int>(std::wcstol(text, nullptr, 10));
        if (n == static_cast<int>(std::wcstol(row.editText, nullptr, 10))) return FALSE;
        row.editText.Format(L"%d", n);
    } else {
        // A delay row compares with row.data but leaves row.data unchanged. Only row.text gets the
        // new number.
        n = text.IsEmpty() ? kEmptyDelay : static_cast<int>(std::wcstol(text, nullptr, 10));
        if (n == row.data) return FALSE;
    }
    // Both kinds show the number normalised by %d, so "012" is shown as "12".
    row.text.Format(L"%d", n);
    return TRUE;
}

HBITMAP CRecordList::GetControlDropBitmap() { return MakeDragBitmap(m_fontSize); }

}  // namespace QxUI
