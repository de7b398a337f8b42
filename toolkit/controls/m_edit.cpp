/*
 * A skinned edit field that paints its own text and shows a native edit window over the text box
 * only while the user types. m_title holds the text: ShowEdit copies it into the window and
 * HideEdit copies the window's text back and reports NOTIFY_EDIT_CLOSED. Four looks (normal,
 * hover, editing, disabled) are cached in a strip chosen by m_look, while an optional icon with
 * its own looks is drawn on top on each paint. Presses on the icon close the editor and report
 * NOTIFY_TAB and NOTIFY_ICON_UP; presses elsewhere open it and report NOTIFY_PRESS and, on
 * release, NOTIFY_CLICK.
 */
#include "toolkit/controls/m_edit.h"

#include "toolkit/controls/c_edit_wnd.h"
#include "toolkit/controls/edit_geometry.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/look_strip.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

QXUI_REGISTER_CONTROL(L"MEdit", [](MObject* p, UINT id, CRect r, const wchar_t* t, int a, int b) -> MControl* {
    return new MEdit(p, id, r, t, a, b);
});

namespace {
constexpr int kLooks = 4;  // normal, hover, editing, disabled
constexpr COLORREF kGreyText = 0x808080;
}  // namespace

// A disabled edit starts in look 3; the tip is kept as an empty string when none is given.
MEdit::MEdit(MObject* parent, UINT id, CRect rect, const wchar_t* tip, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, TRUE),
      m_tip(tip ? tip : L""),
      m_password(0),
      m_multiLine(0),
      m_readOnly(0),
      m_numberOnly(0),
      m_charMessages(1),
      m_limit(120),
      m_passwordChar(0xA1F1),
      m_editBack(0x222527),
      m_look(enabled ? 0 : 3),
      m_frameSize(4),
      m_iconImage(nullptr),
      m_iconFrameWidth(0),
      m_iconHeight(0),
      m_iconFrameCount(4),
      m_iconRect{0, 0, 0, 0},
      m_textRect{0, 0, 0, 0},
      m_textRectSet(0),
      m_iconLook(0),
      m_editWnd(nullptr) {
    // Stored as ARGB; GetEditTextColor drops the alpha for GDI.
    SetTextColor(Gdiplus::Color(0xFE050505));
    m_hAlign = 0;
    m_tabStop = TRUE;
}

MEdit::~MEdit() {
    if (m_editWnd) {
        // The window must not call back into a control that is going away.
        CEditWnd* window = m_editWnd;
        m_editWnd = nullptr;
        // The pointer is cleared before Release so nothing reached from Release sees a half-gone
        // window.
        window->Release();
    }
    delete m_iconImage;
}

// --- text and settings ------------------------------------------------------------------------

void MEdit::SetEditText(const wchar_t* text) {
    // Changes only m_title: no repaint and no update of an open edit window, unlike
    // SetControlTitle.
    if (text && m_title != text) m_title = text;
}

CString MEdit::GetEditText() {
    // While the window is visible its text is the live one; m_title catches up only in HideEdit.
    if (m_editWnd && m_editWnd->IsWindowVisible()) {
        CString text;
        m_editWnd->GetWindowTextW(text);
        return text;
    }
    return m_title;
}

void MEdit::SetTipInfo(const wchar_t* tip) {
    m_tip = tip ? tip : L"";
    UpdateControl(TRUE);
}

BOOL MEdit::SetIconImage(const wchar_t* file, int count) {
    if (!file || count <= 0) return FALSE;
    Gdiplus::Image* image = MRender::LoadImageFromFile(Manager::GetSkinDirectory() + file);
    if (!image) return FALSE;
    delete m_iconImage;
    m_iconImage = image;
    m_iconFrameCount = count;
    // The image holds `count` frames side by side: a 96 px image with count 4 gives 24 px frames.
    m_iconFrameWidth = static_cast<int>(image->GetWidth()) / count;
    m_iconHeight = static_cast<int>(image->GetHeight());
    // With no rectangle yet the icon place stays empty until SetControlRect gets a changed one.
    if (!CRect(m_rect).IsRectEmpty()) m_iconRect = EditIconRect(CRect(m_rect), m_iconFrameWidth, m_iconHeight);
    UpdateControl(TRUE);
    return TRUE;
}

void MEdit::SetTextRect(CRect rect) {
    m_textRect = rect;
    m_textRectSet = TRUE;
    UpdateControl(TRUE);
}

CRect MEdit::GetTextRect() {
    // Until SetTextRect fixes it, the box is recomputed from the control rectangle on each call,
    // leaving room for one icon frame.
    if (!m_textRectSet) m_textRect = EditTextBox(CRect(m_rect), m_fontSize, m_multiLine != FALSE, m_iconImage ? m_iconFrameWidth : 0);
    return CRect(m_textRect);
}

void MEdit::SetControlRect(CRect rect) {
    // Compared before the base call, which stores the new rectangle.
    bool changed = rect != m_rect;
    MControlFont::SetControlRect(rect);
    if (changed && m_iconImage) m_iconRect = EditIconRect(rect, m_iconFrameWidth, m_iconHeight);
}

namespace {
HFONT MakeEditFont(const wchar_t* face, int size, BOOL bold, BOOL underline, BOOL italic) {
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    if (face) lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    lf.lfCharSet = DEFAULT_CHARSET;
    // A negative height asks for that character height rather than cell height.
    lf.lfHeight = -size;
    if (bold) lf.lfWeight = FW_BOLD;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfUnderline = underline ? TRUE : FALSE;
    return ::CreateFontIndirectW(&lf);
}
}  // namespace

HFONT MEdit::GetDefaultFont() {
    if (!m_editFont) {
        int style = static_cast<int>(m_fontStyle);
        // Style bits follow GDI+ FontStyle: 1 bold, 2 italic, 4 underline.
        m_editFont.Reset(MakeEditFont(m_fontFace, m_fontSize, style & 1, style & 4, style & 2));
    }
    return m_editFont.Get();
}

void MEdit::SetEditFont() {
    // Drops the cached font so it is rebuilt from the current face, size and style, then hands it
    // to an open window.
    m_editFont.Reset();
    GetDefaultFont();
    if (m_editWnd) m_editWnd->SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont.Get()), TRUE);
    UpdateControl(TRUE);
}

void MEdit::SetEditFont(const wchar_t* face, int size, BOOL bold, BOOL underline, BOOL italic) {
    m_editFont.Reset(MakeEditFont(face, size, bold, underline, italic));
    if (m_editWnd) m_editWnd->SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont.Get()), TRUE);
    UpdateControl(TRUE);
}

COLORREF MEdit::GetEditTextColor() const {
    // For 0xFE050505 this gives RGB(5, 5, 5).
    return RGB((m_textColor >> 16) & 0xFF, (m_textColor >> 8) & 0xFF, m_textColor & 0xFF);
}

BOOL MEdit::IsEditFocused() {
    return m_editWnd && m_editWnd->IsWindowVisible() && ::GetFocus() == m_editWnd->GetSafeHwnd();
}

void MEdit::SetControlTitle(const wchar_t* title) {
    if (!title || m_title == title) return;
    m_title = title;
    // An open edit window gets the new text too, so HideEdit does not copy the old text back.
    if (m_editWnd) m_editWnd->SetWindowTextW(title);
    UpdateControl(TRUE);
}

CString MEdit::GetControlTitle() {
    // Closing the editor first makes m_title hold what was typed; when an edit was open this also
    // sends NOTIFY_EDIT_CLOSED.
    HideEdit();
    return m_title;
}

// --- editing ----------------------------------------------------------------------------------

CRect MEdit::EditWindowBox() {
    // A fixed text rectangle is used as set; otherwise the computed one, with a fallback box when
    // that is empty.
    CRect box = m_textRectSet ? CRect(m_textRect) : GetTextRect();
    if (box.IsRectEmpty()) box = EditFallbackBox(CRect(m_rect), m_fontSize, m_multiLine != FALSE);
    // For a layered paint window the box is moved by the client area's screen origin, into screen
    // coordinates.
    if (m_manager && m_manager->IsLayered()) {
        POINT origin = {0, 0};
        ::ClientToScreen(m_manager->GetPaintWnd(), &origin);
        box.OffsetRect(origin.x, origin.y);
    }
    return box;
}

void MEdit::ShowEdit() {
    // Nothing opens when read-only, disabled or without a paint window.
    if (m_readOnly || !m_enabled || !m_manager || !m_manager->GetPaintWnd()) return;
    if (!m_editWnd) {
        m_editWnd = CEditWnd::Open(this);
        if (!m_editWnd) return;
    } else {
        // Already open with the keyboard: a second request (focus and press of one click)
        // changes nothing the user could see.
        if (IsEditFocused()) return;
        m_editWnd->MoveWindow(EditWindowBox(), TRUE);
    }
    m_editWnd->SetWindowTextW(m_title);
    m_editWnd->ShowWindow(SW_SHOW);
    // Starts and ends the selection at the text's length, putting the caret after the last
    // character.
    m_editWnd->SendMessageW(EM_SETSEL, static_cast<WPARAM>(m_title.GetLength()), -1);
    m_editWnd->SetFocus();
    m_focused = TRUE;
    SendMessageW(NOTIFY_EDIT_OPENED);
}

void MEdit::HideEdit() {
    // Taken before m_focused is cleared, so a close through focus loss still counts as an open
    // edit.
    bool editing = m_focused || (m_editWnd && m_editWnd->IsWindowVisible());
    m_focused = FALSE;
    if (m_editWnd && m_editWnd->IsWindowVisible()) {
        CString text;
        m_editWnd->GetWindowTextW(text);
        // Repaints only when the typed text differs from the stored one.
        if (text != m_title) {
            m_title = text;
            UpdateControl(TRUE);
        }
        m_editWnd->ShowWindow(SW_HIDE);
    }
    // Only an edit that was open reports its end: an owner that reads the title while handling
    // 29 then gets no second 29 from that read.
    if (editing) SendMessageW(NOTIFY_EDIT_CLOSED);
}

BOOL MEdit::SetControlFocus(BOOL focus) {
    if (!m_enabled) return 0;
    // Focus means the editing look 2; losing it returns to 0. The return value tells whether the
    // look changed.
    int look = focus ? 2 : 0;
    if (focus)
        ShowEdit();
    else
        HideEdit();
    BOOL changed = look != m_look;
    m_look = look;
    if (changed) UpdateControl(TRUE);
    return changed;
}

void MEdit::SetControlEnabled(BOOL enabled) {
    // Closes an open editor while still enabled, so the typed text is kept in m_title.
    if (!enabled && m_enabled) HideEdit();
    MControlFont::SetControlEnabled(enabled);
    m_look = enabled ? 0 : 3;
    Repaint();
}

// --- input ------------------------------------------------------------------------------------

BOOL MEdit::OnControlMouseMove(UINT, CPoint point) {
    // The hover look does not replace the editing look.
    if (!m_enabled || m_look == 2) return 0;
    bool inside = CRect(m_rect).PtInRect(point);
    int look = inside ? 1 : 0;
    // The icon takes its hover look only while the pointer is inside both the control and the
    // icon.
    int iconLook = inside && CRect(m_iconRect).PtInRect(point) ? 1 : 0;
    if (look == m_look && iconLook == m_iconLook) return 0;
    m_look = look;
    m_iconLook = iconLook;
    Repaint();
    return 1;
}

BOOL MEdit::OnControlLButtonDown(UINT, CPoint point) {
    if (!m_enabled || !CRect(m_rect).PtInRect(point)) return 0;
    // A press on the icon gives it look 2, closes the editor and reports NOTIFY_TAB instead of a
    // press.
    if (CRect(m_iconRect).PtInRect(point)) {
        m_iconLook = 2;
        HideEdit();
        Repaint();
        SendMessageW(NOTIFY_TAB);
        return 1;
    }
    m_look = 2;
    Repaint();
    ShowEdit();
    SendMessageW(NOTIFY_PRESS);
    return 1;
}

BOOL MEdit::OnControlLButtonUp(UINT, CPoint point) {
    if (!m_enabled) return 0;
    // A release outside resets both looks and is still reported as handled.
    if (!CRect(m_rect).PtInRect(point)) {
        m_look = 0;
        m_iconLook = 0;
        Repaint();
        return 1;
    }
    if (CRect(m_iconRect).PtInRect(point)) {
        m_iconLook = 1;
        HideEdit();
        SendMessageW(NOTIFY_ICON_UP);
    } else {
        m_iconLook = 0;
    }
    // A click is reported only when the field was in its editing look, so a release after an icon
    // press sends none.
    bool wasEditing = m_look == 2;
    m_look = 1;
    Repaint();
    if (wasEditing) SendMessageW(NOTIFY_CLICK);
    return 1;
}

BOOL MEdit::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) {
    // Space with no modifier while focused counts as a press and a click.
    if (vk == VK_SPACE && modifier == 0 && m_focused) {
        SendMessageW(NOTIFY_PRESS);
        SendMessageW(NOTIFY_CLICK);
        return 1;
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifier);
}

// --- drawing ----------------------------------------------------------------------------------

void MEdit::RenderLook(HDC dc, int look, const CRect& frame) {
    {
        Gdiplus::Graphics g(dc);
        DrawImageStateFrame(g, m_image, m_stateWidth, m_stateHeight, look, frame, m_frameSize);
    }
    if (m_title.IsEmpty() && m_tip.IsEmpty()) return;
    bool tip = m_title.IsEmpty();
    CString text = tip ? m_tip : m_title;
    // One mask character per text character: a 5-character title shows 5 masks. The tip is never
    // masked.
    if (!tip && m_password) text = CString(std::wstring(static_cast<size_t>(m_title.GetLength()), m_passwordChar));
    CRect box = m_textRectSet ? CRect(m_textRect) : GetTextRect();
    // The text box is in control coordinates; it is moved into this strip frame.
    box.OffsetRect(frame.left - m_rect.left, frame.top - m_rect.top);
    // Centred alignment forces one line with ellipsis; otherwise multi-line text wraps, and
    // single-line text is left-aligned with ellipsis.
    UINT flags = m_hAlign == 1 ? (DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS)
                 : m_multiLine ? (DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL)
                               : (DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
    // The tip and the disabled look use the fixed grey.
    COLORREF colour = (tip || look == 3) ? kGreyText : GetEditTextColor();
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = ::SetTextColor(dc, colour);
    HGDIOBJ oldFont = ::SelectObject(dc, GetDefaultFont());
    ::DrawTextW(dc, text, text.GetLength(), &box, flags);
    ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}

void MEdit::DrawControl(HDC& hdc, CRect) {
    PaintLookStrip(*this, hdc, kLooks, m_look,
                   [&](HDC dc, int look, const CRect& frame) { RenderLook(dc, look, frame); });
    // Skipped until the icon has a place, so an icon set before the control had a rectangle is not
    // drawn.
    if (m_iconImage && !CRect(m_iconRect).IsRectEmpty()) {
        // The icon has its own looks, so it is drawn over the copied look, not cached with it.
        Gdiplus::Graphics g(hdc);
        DrawImageState(g, m_iconImage, m_iconFrameWidth, m_iconHeight, m_iconLook, CRect(m_iconRect));
    }
}

}  // namespace QxUI
