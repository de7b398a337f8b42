/*
 * A native Edit window, superclassed, that edits an owner control's title over the top of it.
 * ShowEdit creates the window on first use: a child of the paint window, or a popup at screen
 * coordinates when the owner's manager is layered. Later calls only move it. EN_CHANGE, reflected
 * as WM_COMMAND + 0x2000, copies the text into the owner's title and sends NOTIFY_EDIT_CHANGED to
 * the owner's parent. m_slot points at the owner's pointer to this editor; OnDestroyMessage clears
 * it and deletes the object, while Release detaches owner and slot before deleting.
 */
#include "toolkit/controls/c_edit_window.h"

#include <cwchar>

#include "toolkit/controls/list_geometry.h"
#include "toolkit/core/m_control_font.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

namespace {
constexpr UINT kReflect = 0x2000;  // the paint manager reflects child messages at msg + 0x2000
constexpr UINT_PTR kCaretBlinkTimer = 6553;
// Background value meaning "no own colouring": the colour messages then return 0.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
}  // namespace

// Defaults: a 120-character limit and '*' as the password character.
CEditWindow::CEditWindow(MControlFont* owner, CEditWindow** slot)
    : m_owner(owner),
      m_slot(slot),
      m_digitsOnly(FALSE),
      m_readOnly(FALSE),
      m_password(FALSE),
      m_endKeys(FALSE),
      m_passwordChar(L'*'),
      m_limit(120),
      m_textColor(0xFFFFFF),
      m_backColor(0x363B3E),
      m_caretPhase(FALSE) {}

CEditWindow::~CEditWindow() {
    // A window that outlives its object must not call back into it; font and brush (members)
    // go after it.
    if (IsLive()) DetachAndDestroy();
}

const wchar_t* CEditWindow::GetWindowClassName() const { return L"PnEditWindow"; }
const wchar_t* CEditWindow::GetSuperClassName() const { return L"Edit"; }

// The caller's pointer is cleared first. Owner and slot are cut before delete, so the destroy path
// neither writes the slot nor repaints the owner. A null editor does nothing.
void CEditWindow::Release(CEditWindow*& editor) {
    CEditWindow* e = editor;
    editor = nullptr;
    if (!e) return;
    e->m_owner = nullptr;
    e->m_slot = nullptr;
    delete e;
}

// The brush is dropped so the next colour message creates one in the new background colour.
void CEditWindow::SetColors(COLORREF text, COLORREF background) {
    m_textColor = text;
    m_backColor = background;
    m_brush.Reset();
    if (IsLive()) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CEditWindow::IsLayeredOwner() const {
    return m_owner && m_owner->GetManager() && m_owner->GetManager()->IsLayered();
}

// The font is made once and cached; with no owner, whatever is cached (possibly null) is returned.
// A positive height asks for a cell height, e.g. font width 12 gives 18. Style bits are read as
// GDI+ FontStyle flags.
HFONT CEditWindow::EditFont() {
    if (m_font || !m_owner) return m_font.Get();
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    std::wcsncpy(lf.lfFaceName, m_owner->GetTextFont(), LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
    lf.lfHeight = m_owner->GetFontWidth() + 6;
    int style = m_owner->GetFontStyle();
    lf.lfWeight = (style & Gdiplus::FontStyleBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style & Gdiplus::FontStyleItalic) ? TRUE : FALSE;
    lf.lfUnderline = (style & Gdiplus::FontStyleUnderline) ? TRUE : FALSE;
    m_font.Reset(::CreateFontIndirectW(&lf));
    return m_font.Get();
}

// A live window is only moved. An empty rect is replaced by DefaultEditRect from the owner's rect
// and font width. Alignment bit 1 gives centre and wins over bit 2 (right).
BOOL CEditWindow::ShowEdit(CRect rect) {
    if (IsLive()) {
        MoveEdit(rect);
        return TRUE;
    }
    if (!m_owner || !m_owner->GetManager()) return FALSE;
    HWND parent = m_owner->GetManager()->GetPaintWnd();
    if (!parent || !::IsWindow(parent)) return FALSE;
    if (rect.IsRectEmpty()) rect = DefaultEditRect(m_owner->GetRect(), m_owner->GetFontWidth());

    UINT h = 0, v = 0;
    m_owner->GetAlignment(h, v);
    DWORD align = (h & 1) ? ES_CENTER : (h & 2) ? ES_RIGHT : 0;
    DWORD style = WS_CHILD | ES_AUTOHSCROLL | align;
    // Each corner pair of the CRect is converted as a POINT.
    if (IsLayeredOwner()) {
        // A layered window shows no child windows: the editor floats above it instead.
        style = WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL | align;
        ::ClientToScreen(parent, reinterpret_cast<POINT*>(&rect.left));
        ::ClientToScreen(parent, reinterpret_cast<POINT*>(&rect.right));
    }
    if (m_password) style |= ES_PASSWORD;
    if (m_digitsOnly) style |= ES_NUMBER;
    // The modify flag is cleared after the title is set, so the starting text does not count as an
    // edit.
    if (!Create(parent, m_owner->GetTitle(), style, 0, rect)) return FALSE;

    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont()), FALSE);
    ::SendMessageW(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(m_limit), 0);
    if (m_password) ::SendMessageW(m_hWnd, EM_SETPASSWORDCHAR, m_passwordChar, 0);
    ::SetWindowTextW(m_hWnd, m_owner->GetTitle());
    ::SendMessageW(m_hWnd, EM_SETMODIFY, FALSE, 0);
    ::SendMessageW(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 3));
    ::EnableWindow(m_hWnd, m_owner->IsEnabled());
    if (m_readOnly) ::SendMessageW(m_hWnd, EM_SETREADONLY, TRUE, 0);
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    ::SetFocus(m_hWnd);
    ::SendMessageW(m_hWnd, EM_SETSEL, 0, -1);
    // For layered owners, a timer at the caret blink rate toggles m_caretPhase and repaints the
    // editor.
    if (IsLayeredOwner()) ::SetTimer(m_hWnd, kCaretBlinkTimer, ::GetCaretBlinkTime(), nullptr);
    return TRUE;
}

// The caller's rect is always in paint-window client coordinates; it is converted here as in
// ShowEdit.
void CEditWindow::MoveEdit(const CRect& rect) {
    if (!IsLive()) return;
    CRect r = rect;
    if (IsLayeredOwner()) {
        HWND parent = m_owner->GetManager()->GetPaintWnd();
        ::ClientToScreen(parent, reinterpret_cast<POINT*>(&r.left));
        ::ClientToScreen(parent, reinterpret_cast<POINT*>(&r.right));
    }
    ::MoveWindow(m_hWnd, r.left, r.top, r.Width(), r.Height(), TRUE);
}

// Puts the caret at the end of the text, whereas ShowEdit selects all of it.
void CEditWindow::ShowAndFocus() {
    if (!IsLive()) return;
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    ::SetFocus(m_hWnd);
    int length = ::GetWindowTextLengthW(m_hWnd);
    ::SendMessageW(m_hWnd, EM_SETSEL, length, length);
}

void CEditWindow::HideEdit() {
    if (IsLive()) ::ShowWindow(m_hWnd, SW_HIDE);
}

CString CEditWindow::GetText() const {
    CString text;
    if (IsLive()) GetWindowTextW(text);
    return text;
}

// The text is kept even without a window; Escape restores it in EndByKey. Null counts as empty.
void CEditWindow::SetText(const wchar_t* text) {
    m_setText = CString(text ? text : L"");
    if (IsLive()) ::SetWindowTextW(m_hWnd, m_setText);
}

// Escape restores the last SetText value before focus leaves; Return keeps what was typed.
void CEditWindow::EndByKey(UINT vk) {
    if (vk == VK_ESCAPE) ::SetWindowTextW(m_hWnd, m_setText);
    HWND parent = m_owner && m_owner->GetManager() ? m_owner->GetManager()->GetPaintWnd() : nullptr;
    if (m_owner) m_owner->SetControlFocus(FALSE);
    // The keys go back to the window the editor sits on, not to a hidden editor.
    if (parent && ::GetFocus() == m_hWnd) ::SetFocus(parent);
}

void CEditWindow::OnTextChanged() {
    if (!m_owner) return;
    CString text = GetText();
    // Text equal to the title does nothing, so a text already matching the title sends no
    // notification.
    if (text == m_owner->GetTitle()) return;
    // The title is set before the notification, so the parent reads the new text.
    m_owner->SetControlTitle(text);
    if (MObject* owner = m_owner->GetParantObject())
        owner->OnBaseMessage(m_owner->GetControlID(), NOTIFY_EDIT_CHANGED, 0, 0);
    // The notification may have closed the editor and let it go.
    if (m_owner) m_owner->UpdateControl(TRUE);
}

LRESULT CEditWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Both reflected notifications are consumed here.
    case WM_COMMAND + kReflect:
        if (HIWORD(wParam) == EN_CHANGE) OnTextChanged();
        if (HIWORD(wParam) == EN_UPDATE) ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_CTLCOLOREDIT + kReflect:
    case WM_CTLCOLORSTATIC + kReflect: {
        if (m_backColor == kNoColor) return 0;
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, m_textColor);
        ::SetBkColor(dc, m_backColor);
        ::SetBkMode(dc, TRANSPARENT);
        // The brush is created lazily and kept until the colours change.
        if (!m_brush) m_brush.Reset(::CreateSolidBrush(m_backColor));
        return reinterpret_cast<LRESULT>(m_brush.Get());
    }
    case WM_KEYDOWN:
        // Return and Escape end editing only when m_endKeys is set; otherwise the edit gets them.
        if (m_endKeys && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            EndByKey(static_cast<UINT>(wParam));
            return 0;
        }
        break;
    case WM_CHAR:
        // The edit itself would only beep at these.
        if (m_endKeys && (wParam == L'\r' || wParam == 0x1B)) return 0;
        break;
    case WM_TIMER:
        // Only this editor's own timer is consumed; other timers fall through.
        if (wParam == kCaretBlinkTimer) {
            m_caretPhase = !m_caretPhase;
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_PRINT:
        // Layered owners get 0 for WM_PRINT instead of the default handling.
        if (IsLayeredOwner()) return 0;
        break;
    default:
        break;
    }
    return MWindow::OnWindowMessage(msg, wParam, lParam);
}

void CEditWindow::OnDestroyMessage(HWND) {
    // The owner is copied before the members are cleared, then repainted. The slot is cleared so
    // the owner holds no pointer to the deleted editor, and nothing touches members after the
    // delete.
    MControlFont* owner = m_owner;
    if (m_slot) *m_slot = nullptr;
    m_owner = nullptr;
    m_slot = nullptr;
    if (owner) owner->UpdateControl(TRUE);
    delete this;
}

}  // namespace QxUI
