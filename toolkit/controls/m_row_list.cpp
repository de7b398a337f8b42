/*
 * Keeps a scrolling list of text rows, each with an icon kind, a user value, a cached draw
 * rectangle and an optional edit text, in one vector inside a panel. DrawControl paints only the
 * rows the vertical bar brings into view into a memory bitmap and records m_first, m_last,
 * m_remainder and each drawn row's rectangle. The pointer code maps those recorded rectangles back
 * to window coordinates, so hover tracking waits until the rows have been drawn. One lazily
 * created CEditWindow edits a single row in place: OpenEditor shows it, HideEdit stores the typed
 * text and reports the change, and CloseEditorWithoutSaving discards it when rows are removed.
 */
#include "toolkit/controls/m_row_list.h"

#include <algorithm>
#include <utility>

#include "toolkit/controls/c_edit_window.h"
#include "toolkit/controls/c_scroll_horizontal.h"
#include "toolkit/controls/c_scroll_vertical.h"
#include "toolkit/controls/list_geometry.h"
#include "toolkit/core/gdi_handles.h"
#include "toolkit/core/m_image_list.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

MRowList::MRowList(MObject* parent, UINT id, CRect rect, BOOL visible, int rowHeight)
    : MPanel(parent, id, rect, visible),
      m_rowHeight(rowHeight),
      m_hover(-1),
      m_selected(-1),
      m_anchor(-1),
      m_first(-1),
      m_last(-1),
      m_remainder(0),
      m_iconWidth(30),
      m_imageList(nullptr),
      m_selectFill(0xFE479CFC),
      m_hoverFill(0xFE479CFC),
      m_highlightText(0xFF333333),
      m_editEnabled(FALSE),
      m_editRow(-1),
      m_editLimit(0),
      m_editor(nullptr) {
    // Sets up the bars for the starting rectangle and sizes the vertical range. With no rows yet,
    // the range is zero.
    MRowList::SetControlRect(rect);
}

// The editor exists only if OpenEditor created it. The image list is not released here and stays
// the caller's.
MRowList::~MRowList() { CEditWindow::Release(m_editor); }

void MRowList::Repaint() {
    // The bar caches what lies under it, which is the list.
    m_vScroll->SetUpdate(FALSE, 0);
    UpdateControl(TRUE);
}

// --- rows -------------------------------------------------------------------------------------

int MRowList::AddString(const wchar_t* text, int kind) { return InsertString(-1, text, kind, 0); }
int MRowList::AddString(const wchar_t* text, long data, int kind) { return InsertString(-1, text, kind, data); }

int MRowList::InsertString(int index, const wchar_t* text, int kind, long data) {
    int last;
    int count = static_cast<int>(m_rows.size());
    // Index -1 appends, and any index the check rejects adds nothing and returns -1.
    if (!IsInsertIndexValid(index, count)) return -1;
    // A null text becomes an empty row. The rectangle stays empty until the row is drawn.
    ListRow row{CString(text ? text : L""), kind, data, RECT{0, 0, 0, 0}, CString()};
    if (index == -1)
        m_rows.push_back(row);
    else
        m_rows.insert(m_rows.begin() + index, row);
    // An open edit follows its row.
    if (index != -1 && m_editRow >= index) ++m_editRow;
    // The result is the row count before the insertion. For an append to 3 rows that is 3, the new
    // row's index.
    last = count;
    UpdateScrollBar();
    Repaint();
    return last;
}

void MRowList::CloseEditorWithoutSaving() {
    if (m_editRow < 0) return;
    // The typed text is dropped: no TakeEditText, no notification and no repaint, so the caller
    // repaints.
    m_editRow = -1;
    m_focused = FALSE;
    if (m_editor) m_editor->HideEdit();
}

int MRowList::DeleteItem(int index) {
    // Returns 0 for an index out of range, with nothing changed.
    if (!IsRowIndex(index)) return 0;
    m_rows.erase(m_rows.begin() + index);
    m_hover = -1;
    // Hover, selection and anchor all clear, even when they pointed at rows that did not move.
    m_selected = -1;
    m_anchor = -1;
    // Hover tracking waits for the next draw: the rows have moved.
    m_first = -1;
    m_last = -1;
    // The edited row is gone or has moved; what was typed cannot be stored in the right place.
    CloseEditorWithoutSaving();
    UpdateScrollBar();
    Repaint();
    return 1;
}

int MRowList::DeleteAllItems() {
    m_rows.clear();
    m_hover = -1;
    m_selected = -1;
    m_anchor = -1;
    m_first = -1;
    m_last = -1;
    CloseEditorWithoutSaving();
    UpdateScrollBar();
    Repaint();
    return 1;
}

int MRowList::GetItemCount() {
    return static_cast<int>(m_rows.size());
}

int MRowList::SetItemData(int index, long data) {
    if (!IsRowIndex(index)) return 0;
    m_rows[index].data = data;
    return 1;
}

long MRowList::GetItemData(int index) {
    // Missing rows read as 0, which cannot be told apart from a row whose value is 0.
    return IsRowIndex(index) ? m_rows[index].data : 0;
}

int MRowList::ModifyItemString(int index, const wchar_t* text) {
    if (!IsRowIndex(index)) return 0;
    m_rows[index].text = CString(text ? text : L"");
    return 1;
}

CString MRowList::GetItemText(int index) {
    return IsRowIndex(index) ? m_rows[index].text : CString();
}

int MRowList::FindString(const wchar_t* text) {
    if (!text) return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].text == text) return static_cast<int>(i);
    return -1;
}

int MRowList::FindItemData(long data) {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].data == data) return static_cast<int>(i);
    return -1;
}

int MRowList::SetCurSel(int index) {
    // -1 clears the selection. Any other index out of range returns 0 and leaves the selection as
    // it was.
    if (index != -1 && !IsRowIndex(index)) return 0;
    // The list is repainted only when the selection or the anchor actually changes.
    const BOOL changed = index != m_selected || index != m_anchor;
    m_selected = index;
    m_anchor = index;
    if (changed) Repaint();
    return 1;
}

int MRowList::SetCurData(long data) {
    int index = FindItemData(data);
    // When no row carries the value, the selection stays as it was and -1 is returned.
    if (index >= 0) SetCurSel(index);
    return index;
}

void MRowList::SetItemHeight(int height) {
    if (height > 0) m_rowHeight = height;
}

int MRowList::SetImageList(MImageList* list) {
    // Only the pointer is stored, and the rows use it the next time they are drawn.
    m_imageList = list;
    return 1;
}

void MRowList::SwapItem(int a, int b) {
    if (!IsRowIndex(a) || !IsRowIndex(b) || a == b) return;
    // Nothing is repainted here. An open edit moves with its row, so the text is stored on the row
    // that was being edited.
    std::swap(m_rows[a], m_rows[b]);
    if (m_editRow == a)
        m_editRow = b;
    else if (m_editRow == b)
        m_editRow = a;
}

CRect MRowList::GetItemRect(int) { return CRect(); }

int MRowList::SetItemEditText(int index, const wchar_t* text) {
    if (!IsRowIndex(index)) return 0;
    m_rows[index].editText = CString(text ? text : L"");
    return 1;
}

void MRowList::SetEditLimit(int limit) {
    if (limit > 0) m_editLimit = limit;
}

CString MRowList::EditTextOf(int row) const {
    if (!IsRowIndex(row)) return CString();
    // The edit text is what the editor starts with. When it is empty, the row's display text is
    // used instead; for example, "Alice" with edit text "" starts the editor on "Alice".
    return m_rows[row].editText.IsEmpty() ? m_rows[row].text : m_rows[row].editText;
}

void MRowList::EnableShowEdit(int enable) {
    // HideEdit does nothing once editing is disabled, so the open edit is force-closed and saved
    // before the flag drops.
    if (!enable) HideEdit(TRUE);
    m_editEnabled = enable ? TRUE : FALSE;
}

// --- geometry and scrolling -------------------------------------------------------------------

void MRowList::SetControlRect(CRect rect) {
    // The panel places both bars; the vertical one then follows the rows, not child controls.
    MPanel::SetControlRect(rect);
    UpdateScrollBar();
}

void MRowList::UpdateScrollBar() {
    int count = GetItemCount();
    BOOL show = ListNeedsScrollBar(count, m_rowHeight, CRect(m_rect).Height());
    // The bar is only touched when its visibility changes, so each insert does not repaint the bar
    // needlessly.
    if ((m_vScroll->IsVisible() != FALSE) != (show != FALSE)) m_vScroll->SetVisible(show);
    // The range is in pixels. For example, 25 rows of 24 pixels give 600.
    m_vScroll->SetScrollMaxRange(count * m_rowHeight);
}

BOOL MRowList::OnControlScroll(int steps, UINT direction, CPoint) {
    // When every row fits, nothing scrolls and 0 is returned.
    if (!ListNeedsScrollBar(GetItemCount(), m_rowHeight, CRect(m_rect).Height())) return 0;
    int old = m_vScroll->GetScrollCurrentPos();
    // A notch moves ten of the bar's steps.
    int next = WheelScrollPosition(old, m_vScroll->GetScrollStep(), 10 * std::max(1, steps), direction,
                                   m_vScroll->GetScrollMaxRange());
    if (next != old) {
        m_vScroll->SetScrollCurrentPos(next);
        Repaint();
    }
    return 1;
}

LRESULT MRowList::OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    // Value notifications from controls 1 and 2 repaint the list. Every message is then passed to
    // the parent, and the result is 0 without one.
    if (code == NOTIFY_VALUE && (id == 1 || id == 2)) Repaint();
    return m_parent ? m_parent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

// --- drawing ----------------------------------------------------------------------------------

void MRowList::FillRow(Gdiplus::Graphics& g, const CRect& box, Gdiplus::ARGB colour) {
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.FillRectangle(&brush, box.left, box.top, box.Width(), box.Height());
}

void MRowList::DrawRowIcon(Gdiplus::Graphics& g, int kind, const CRect& box) {
    if (!m_imageList || kind == -1) return;
    CSize size = m_imageList->GetIconSize();
    // When the list reports no common icon size, the size of the image for this kind is used, and
    // a kind with no image draws nothing.
    if (size.cx <= 0 || size.cy <= 0) {
        _M_IAMGELIST* item = m_imageList->GetItemImageData(kind);
        if (!item) return;
        size = CSize(item->width, item->height);
    }
    // Centred in the icon column, measured from the bitmap's left edge. For example, a 30-pixel
    // column and a 16-pixel icon give x = 7.
    int x = (m_iconWidth - size.cx) / 2;
    int y = box.top + (box.Height() - size.cy) / 2;
    m_imageList->DrawItemIcon(g, CRect(x, y, x + size.cx, y + size.cy), kind);
}

void MRowList::DrawRowText(Gdiplus::Graphics& g, const CString& text, const Gdiplus::RectF& box,
                           Gdiplus::ARGB colour, Gdiplus::StringAlignment align) {
    // The family was fetched once for the whole draw (DrawControl).
    if (text.IsEmpty() || !m_fontFamily) return;
    Gdiplus::Font font(m_fontFamily, static_cast<Gdiplus::REAL>(m_fontSize), m_fontStyle, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(align);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    g.DrawString(text, text.GetLength(), &font, box, &format, &brush);
}

void MRowList::DrawControl(HDC& hdc, CRect) {
    CRect r = GetRect();
    int w = DrawWidth();
    int height = r.Height();
    if (w <= 0 || height <= 0) return;
    // While the control reports an update, the bitmap from the last full draw is copied again
    // without laying out or drawing rows.
    if (!GetUpdate()) {
        int count = static_cast<int>(m_rows.size());
        ListView view = ComputeListView(count, m_rowHeight, height, m_vScroll->GetScrollCurrentPos(),
                                        m_vScroll->GetScrollMaxRange());
        // With no rows, m_first and m_last stay -1, and the pointer code and RowInWindow then
        // treat every point as outside the rows.
        m_first = count > 0 ? view.first : -1;
        m_last = count > 0 ? view.last : -1;
        // m_remainder is the source y of the final copy, so it counts the pixels of the first
        // drawn row that lie above the list's top edge.
        m_remainder = view.remainder;
        int rows = count > 0 ? m_last - m_first + 1 : 0;
        // The bitmap is at least as tall as the control, so the background copy and the final copy
        // stay inside it when the rows are few.
        UpdateMemDC(hdc, w, std::max(height, rows * m_rowHeight));
        HDC mem = GetMemDC();
        if (!mem) return;
        MRender::FillSolidRect(mem, 0, 0, w, std::max(height, rows * m_rowHeight), RGB(0xFF, 0xFF, 0xFF));
        // The window behind the list shows through where no row paints, in the band that is shown.
        ::BitBlt(mem, 0, m_remainder, w, height, hdc, r.left, r.top, SRCCOPY);
        GetFontFamily(m_fontFace);
        Gdiplus::Graphics g(mem);
        for (int i = m_first; count > 0 && i <= m_last; ++i) {
            ListRow& row = m_rows[i];
            CRect box(0, (i - m_first) * m_rowHeight, w, (i - m_first + 1) * m_rowHeight);
            // The stored rectangle is in bitmap coordinates. RowInWindow and MakeDragBitmap depend
            // on that.
            row.rect = box;
            DrawRow(g, i, row, box, w);
        }
    }
    // Only the band from m_remainder down, one control high, reaches the screen.
    if (HDC mem = GetMemDC()) ::BitBlt(hdc, r.left, r.top, w, height, mem, 0, m_remainder, SRCCOPY);
}

// --- pointer ----------------------------------------------------------------------------------

CRect MRowList::RowInWindow(int index) {
    // Rows outside the last drawn range have no place on screen and get an empty rectangle.
    if (!IsRowIndex(index) || m_first < 0 || index < m_first || index > m_last) return CRect();
    CRect box(m_rows[index].rect);
    // Converts bitmap coordinates to window coordinates. For example, a row at bitmap top 40 in a
    // list at window top 100 with a remainder of 5 lands at 135.
    box.OffsetRect(m_rect.left, m_rect.top - m_remainder);
    return box;
}

BOOL MRowList::TrackHover(CPoint point) {
    if (!m_enabled) return FALSE;
    int hover = -1;
    if (m_rows.empty() || m_first < 0) return FALSE;
    BOOL inside = CRect(m_rect).PtInRect(point);
    // A point still inside the hovered row ends the check early, before the row scan.
    if (inside && RowInWindow(m_hover).PtInRect(point)) return FALSE;
    // A point outside the list leaves hover at -1, which clears any hovered row.
    if (inside)
        for (int i = m_first; i <= m_last && IsRowIndex(i); ++i)
            if (RowInWindow(i).PtInRect(point)) {
                hover = i;
                break;
            }
    // A repaint and TRUE follow only when the hovered row changes.
    if (hover == m_hover) return FALSE;
    m_hover = hover;
    Repaint();
    return TRUE;
}

BOOL MRowList::OnControlMouseMove(UINT, CPoint point) {
    TrackHover(point);
    return 0;
}

BOOL MRowList::OnControlLButtonUp(UINT, CPoint) { return 0; }

BOOL MRowList::SetControlFocus(BOOL focus) {
    MPanel::SetControlFocus(focus);
    if (!focus) {
        // Losing focus closes the editor by force and keeps what was typed.
        HideEdit(TRUE);
        Repaint();
    }
    return 0;
}

// --- in-place editing -------------------------------------------------------------------------

BOOL MRowList::OpenEditor(int row, const CRect& rect, COLORREF text, COLORREF back, BOOL digitsOnly, int limit) {
    CString rowText = EditTextOf(row);
    // The editor keeps the title in step with what is typed; starting equal, opening reports nothing.
    SetControlTitle(rowText);
    // Digits-only, limit and colours are set only when the editor is created. Later opens move the
    // existing editor and keep the settings from the first call.
    if (!m_editor) {
        m_editor = new CEditWindow(this, &m_editor);
        m_editor->SetDigitsOnly(digitsOnly);
        // A limit set by SetEditLimit takes precedence over the one passed in.
        m_editor->SetLimitText(m_editLimit > 0 ? m_editLimit : limit);
        m_editor->SetColors(text, back);
        if (!m_editor->ShowEdit(rect)) {
            // A failed show releases the editor, and the edit row stays as it was.
            CEditWindow::Release(m_editor);
            return FALSE;
        }
    } else {
        m_editor->MoveEdit(rect);
    }
    m_editRow = row;
    m_editor->SetText(rowText);
    m_editor->ShowAndFocus();
    m_focused = TRUE;
    Repaint();
    return TRUE;
}

void MRowList::HideEdit(BOOL force) {
    if (!m_editEnabled) return;
    // Unless forced, an edit on the selected row stays open, so a repeat hide request keeps it.
    if (m_editRow == m_selected && !force) return;
    m_focused = FALSE;
    int row = m_editRow;
    // The edit row is cleared before the editor check, so a row with no editor still ends its
    // edit.
    m_editRow = -1;
    if (!m_editor || row < 0) return;
    BOOL changed = FALSE;
    {
        CString text = m_editor->GetText();
        // A row deleted meanwhile stores nothing. TakeEditText decides whether the row changed.
        if (IsRowIndex(row)) changed = TakeEditText(m_rows[row], text);
    }
    m_editor->HideEdit();
    // The notification goes out only for a real change, with the row index as lParam.
    if (changed) SendMessageW(NOTIFY_EDIT_CLOSED, 0, row);
    // The row loses its editor background either way.
    Repaint();
}

HBITMAP MRowList::MakeDragBitmap(int fontSize) {
    CString text;
    CRect box;
    const int hover = m_hover;
    // The bitmap is taken from the last drawn rows. With no hovered row, no memory bitmap or a row
    // not yet drawn, it returns nullptr.
    if (!IsRowIndex(hover) || !GetMemDC()) return nullptr;
    text = m_rows[hover].text;
    box = CRect(m_rows[hover].rect);
    if (box.IsRectEmpty()) return nullptr;
    int textWidth = 0;
    if (Gdiplus::FontFamily* family = GetFontFamily(m_fontFace)) {
        Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(fontSize), m_fontStyle, Gdiplus::UnitPixel);
        // fontSize is used only to measure the text. The pixels are copied as they were drawn.
        textWidth = MRender::GetTextBounds(font, text).Width;
    }
    // The bitmap never exceeds the row's width, however wide RowDragWidth makes it.
    int width = std::min(RowDragWidth(textWidth, m_iconWidth), box.Width());
    HDC mem = GetMemDC();
    BYTE* bits = nullptr;
    // The bitmap goes to the caller; the DC it is copied through is this function's own.
    HBITMAP bitmap = MRender::CreateARGB32Bitmap(mem, width, box.Height(), &bits);
    if (bitmap) {
        MemoryDC dc(mem);
        if (dc) {
            ScopedSelect select(dc, bitmap);
            ::BitBlt(dc, 0, 0, width, box.Height(), mem, box.left, box.top, SRCCOPY);
        }
    }
    // Dragging a row also selects it and moves the anchor there.
    if (hover != m_selected) {
        m_selected = hover;
        m_anchor = hover;
        Repaint();
    }
    return bitmap;
}

}  // namespace QxUI
