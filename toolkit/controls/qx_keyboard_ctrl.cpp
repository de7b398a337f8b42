/*
 * Shows a keyboard picture with one hit-test record per key and turns pointer input into hover,
 * click and rubber-band selection, which it reports to the parent. Keys are heap KEY_INFO records
 * in m_keys whose rectangles are relative to the control. KeyRectOnWindow adds the control's
 * top-left corner for hit tests, while drawing uses the rectangles unchanged in a cached memory
 * DC. The pointer handlers share m_hover, m_selected and the frame corners: a move must set
 * m_hover before a press or release can pick a key, and a press must record the corners before
 * moves can grow a frame. The tip window is made the first time a tip is shown and lives until
 * destruction.
 */
#include "toolkit/controls/qx_keyboard_ctrl.h"

#include "toolkit/controls/keyboard_frame_rules.h"
#include "toolkit/core/c_keyboard_tips.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"
#include "toolkit/core/step_trace.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

// The factory's first int argument is taken as visibility; the text and the last int are ignored.
QXUI_REGISTER_CONTROL(L"QxKeyboardCtrl", [](MObject* p, UINT id, CRect r, const wchar_t*, int a, int) -> MControl* {
    return new QxKeyboardCtrl(p, id, r, a);
});

namespace {
constexpr Gdiplus::ARGB kPlainHighlight = 0x640A0A0A;  // highlight without a key image
constexpr Gdiplus::ARGB kOutline = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kFrameColour = 0xFE4CFF29;
constexpr int kKeyImageBorder = 10;
}  // namespace

// Corners at 0,0 mean no press is recorded. The default key offset of 50,40 applies only to the
// public AddKeyItem.
QxKeyboardCtrl::QxKeyboardCtrl(MObject* parent, UINT id, CRect rect, BOOL visible)
    : MPanel(parent, id, rect, visible),
      m_addedCount(0),
      m_hover(-1),
      m_selected(-1),
      m_currentKeyValue(0),
      m_keyboardImage(nullptr),
      m_keyBkImage(nullptr),
      m_keyBkWidth(0),
      m_keyBkHeight(0),
      m_keyOffset{50, 40},
      m_frameSelect(1),
      m_tipsEnabled(true),
      m_dragging(FALSE),
      m_frameStart{0, 0},
      m_frameCurrent{0, 0},
      m_tips(nullptr) {}

// The tip window is destroyed only if its handle still exists, then the wrapper is freed; the key
// records and both images are freed after it.
QxKeyboardCtrl::~QxKeyboardCtrl() {
    if (m_tips) {
        if (::IsWindow(m_tips->GetSafeHwnd())) m_tips->DestroyWindow();
        delete m_tips;
    }
    ClearItem();
    delete m_keyboardImage;
    delete m_keyBkImage;
}

void QxKeyboardCtrl::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    // Copies the laid-out rectangle so that hit tests and drawing use it from the start.
    SetControlRect(GetRect());
}

void QxKeyboardCtrl::SetControlRect(CRect rect) {
    // The view has no laid-out children: its keys are records, not controls.
    m_rect = rect;
    Repaint();
}

LRESULT QxKeyboardCtrl::OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    // Messages pass to the parent unchanged; with no parent the result is 0.
    return m_parent ? m_parent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

BOOL QxKeyboardCtrl::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) {
    return MControl::OnControlKeyDown(vk, repeat, modifier);
}

// --- images and keys ------------------------------------------------------------------------

Gdiplus::Image* QxKeyboardCtrl::LoadSkinImage(const CString& file) {
    if (file.IsEmpty()) return nullptr;
    return MRender::LoadImageFromFile(Manager::GetSkinDirectory() + file);
}

void QxKeyboardCtrl::SetKeyboardImage(CString file) {
    delete m_keyboardImage;
    m_keyboardImage = LoadSkinImage(file);
}

void QxKeyboardCtrl::SetKeyBkgImage(CString file) {
    delete m_keyBkImage;
    m_keyBkImage = LoadSkinImage(file);
    // Sizes are 0 without an image; DrawKeys uses the whole image as the frame source.
    m_keyBkWidth = m_keyBkImage ? static_cast<int>(m_keyBkImage->GetWidth()) : 0;
    m_keyBkHeight = m_keyBkImage ? static_cast<int>(m_keyBkImage->GetHeight()) : 0;
}

void QxKeyboardCtrl::SetKeyPosition(int x, int y) { m_keyOffset = POINT{x, y}; }

int QxKeyboardCtrl::AddKeyItem(const wchar_t* name, const wchar_t* desc, DWORD keyValue, CRect rect) {
    auto* key = new KEY_INFO;
    key->key_value = keyValue;
    key->name = CString(name ? name : L"");
    key->desc = CString(desc ? desc : L"");
    // Only this overload adds m_keyOffset. The index is the list size, so it equals the key's
    // position in the list.
    rect.OffsetRect(m_keyOffset.x, m_keyOffset.y);
    key->rect = rect;
    key->index = static_cast<int>(m_keys.size());
    m_keys.push_back(key);
    ++m_addedCount;
    return key->index;
}

int QxKeyboardCtrl::AddKeyItem(const wchar_t* name, DWORD keyValue, CRect rect) {
    auto* key = new KEY_INFO;
    key->key_value = keyValue;
    key->name = CString(name ? name : L"");
    key->rect = rect;
    key->color = 0xE1FF;
    // The rectangle is kept without the key offset. The index comes from m_addedCount, which
    // ClearItem does not reset, so after a clear it can differ from the key's position.
    key->index = m_addedCount++;
    m_keys.push_back(key);
    return key->index;
}

void QxKeyboardCtrl::ClearItem() {
    // The records are deleted here, so pointers taken from GetKeyItems must not be used
    // afterwards. m_hover and m_selected are left as they were, and KeyAt turns such indexes into
    // NULL.
    for (KEY_INFO* key : m_keys) delete key;
    m_keys.clear();
}

std::vector<KEY_INFO*> QxKeyboardCtrl::GetKeyItems() {
    // The vector is copied but the records are not, so callers see and change the control's own
    // keys.
    return m_keys;
}

KEY_INFO* QxKeyboardCtrl::FindKey(DWORD keyValue) {
    for (KEY_INFO* key : m_keys)
        if (key->key_value == keyValue) return key;
    return nullptr;
}

KEY_INFO* QxKeyboardCtrl::KeyAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_keys.size())) return nullptr;
    return m_keys[static_cast<size_t>(index)];
}

void QxKeyboardCtrl::SetKeyCheck(DWORD keyValue, int checked) {
    if (KEY_INFO* key = FindKey(keyValue)) key->checked = checked;
}

void QxKeyboardCtrl::SetKeyDesc(DWORD keyValue, CString desc) {
    // An empty description puts the key's name back.
    if (KEY_INFO* key = FindKey(keyValue)) key->desc = desc.IsEmpty() ? key->name : desc;
}

void QxKeyboardCtrl::SetTipKey(DWORD keyValue, CString tipNote, CString tipText) {
    if (KEY_INFO* key = FindKey(keyValue)) {
        key->tip_note = tipNote;
        key->tip_text = tipText;
    }
}

void QxKeyboardCtrl::ResetTipKey() {
    for (KEY_INFO* key : m_keys) {
        key->tip_note = CString();
        key->tip_text = CString();
        // Also sets every description back to the name, undoing SetKeyDesc.
        key->desc = key->name;
    }
}

int QxKeyboardCtrl::GetCheckItemCount() {
    int count = 0;
    for (KEY_INFO* key : m_keys)
        if (key->checked) ++count;
    return count;
}

void QxKeyboardCtrl::SetAllSelectColor(DWORD color) {
    for (int index : GetSelectColorItems()) m_keys[static_cast<size_t>(index)]->color = color;
    Repaint();
}

std::vector<int> QxKeyboardCtrl::GetSelectColorItems() {
    std::vector<int> items;
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i]->checked) items.push_back(static_cast<int>(i));
    // The selected key is appended only when it is not already checked, so no index appears twice.
    // With keys 1 and 3 checked, selection 3 gives {1,3} and selection 5 gives {1,3,5}.
    if (KeyAt(m_selected) && !m_keys[static_cast<size_t>(m_selected)]->checked) items.push_back(m_selected);
    return items;
}

void QxKeyboardCtrl::SetKeyColors(const std::vector<DWORD>& colors) {
    for (size_t i = 0; i < m_keys.size() && i < colors.size(); ++i) m_keys[i]->color = colors[i];
    Repaint();
}

void QxKeyboardCtrl::ClearAllKeyColor() {
    for (KEY_INFO* key : m_keys) key->color = 0;
    Repaint();
}

void QxKeyboardCtrl::ResetAllItemCheck(int checked) {
    for (KEY_INFO* key : m_keys) key->checked = checked;
    // Also drops the click selection, so a press without Ctrl starts from no selected key.
    m_selected = -1;
    Repaint();
}

void QxKeyboardCtrl::SetItemCheck(int* indexes, int count, int checked) {
    if (!indexes) return;
    // Out-of-range indexes are skipped, and nothing is repainted.
    for (int i = 0; i < count; ++i)
        if (KEY_INFO* key = KeyAt(indexes[i])) key->checked = checked;
}

CRect QxKeyboardCtrl::KeyRectOnWindow(const KEY_INFO& key) const {
    CRect r(key.rect);
    // For a control at (20,30), a key at (50,40,90,80) tests as (70,70,110,110).
    r.OffsetRect(m_rect.left, m_rect.top);
    return r;
}

int QxKeyboardCtrl::KeyIndexAt(CPoint point) {
    // With overlapping rectangles, the first key in the list wins.
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (KeyRectOnWindow(*m_keys[i]).PtInRect(point)) return static_cast<int>(i);
    return -1;
}

DWORD QxKeyboardCtrl::KeyValueAt(int index) {
    KEY_INFO* key = KeyAt(index);
    // 0 stands for no key.
    return key ? key->key_value : 0;
}

void QxKeyboardCtrl::CalFrameSelect() {
    // Both corners are in window coordinates, so keys are compared through KeyRectOnWindow.
    CRect frame = SelectingFrame(m_frameStart, m_frameCurrent);
    // Every key is rewritten: a drag replaces the selection it started from.
    for (KEY_INFO* key : m_keys) key->checked = FrameSelectsKey(frame, KeyRectOnWindow(*key)) ? 1 : 0;
}

void QxKeyboardCtrl::ClearFrameDrag() {
    // Zero corners fail the press check in OnControlMouseMove, so moves with a button held become
    // hovers again.
    m_dragging = FALSE;
    m_frameStart = POINT{0, 0};
    m_frameCurrent = POINT{0, 0};
}

// The point is ignored.
void QxKeyboardCtrl::SetDownPoint(CPoint) { ClearFrameDrag(); }

// Nothing is invalidated while the control is hidden.
void QxKeyboardCtrl::Repaint() {
    if (m_visible) UpdateControl(TRUE);
}

void QxKeyboardCtrl::Notify(UINT code, int index, DWORD keyValue) {
    // The item index goes as wParam and the key value as lParam, under this control's id.
    if (m_parent) m_parent->OnBaseMessage(m_id, code, static_cast<UINT>(index), static_cast<LPARAM>(keyValue));
}

// --- tips -------------------------------------------------------------------------------------

void QxKeyboardCtrl::SetTips(KEY_INFO* key, CRect rect, bool show) {
    // With tips disabled, even a hide request returns here.
    if (!m_tipsEnabled) return;
    // Every move outside the hovered key comes here: there is nothing to hide before the first
    // tip, and a hidden tip is not hidden again.
    if (!show && (!m_tips || !::IsWindowVisible(m_tips->GetSafeHwnd()))) return;
    if (!m_tips) {
        // The tip is owned by the paint window, so it stays above that window.
        HWND owner = m_manager ? m_manager->GetPaintWnd() : nullptr;
        m_tips = new CKeyboardTips;
        // Made hidden: it is first made for a tip about to be shown, and a window made visible
        // takes the activation from the window under the pointer the moment it is created.
        m_tips->Create(owner, L"KeyboardTip Window", 0x96000080 & ~WS_VISIBLE, 0, CRect());
        m_tips->LoadBKImage(CString(L"img_tip_bk.png"));
    }
    // If the tip window could not be made, nothing is shown.
    if (!::IsWindow(m_tips->GetSafeHwnd())) return;
    if (!show || !key) {
        TraceStep("tip.hide");
        ::ShowWindow(m_tips->GetSafeHwnd(), SW_HIDE);
        return;
    }
    TraceStep("tip.show", static_cast<long long>(key->key_value));
    // The tip is anchored at the middle of the key's top edge: a key at (100,40,140,80) gives
    // (120,40), which is then converted to screen coordinates.
    POINT anchor{rect.left + (rect.right - rect.left) / 2, rect.top};
    if (m_manager) ::ClientToScreen(m_manager->GetPaintWnd(), &anchor);
    CString desc, note, text;
    desc = key->desc.IsEmpty() ? key->name : key->desc;
    note = key->tip_note;
    text = key->tip_text;
    // Without a note or text, the title doubles as the text and the note reads Keyboard.
    if (!note.IsEmpty() || !text.IsEmpty())
        m_tips->SetAirBladderMsg(desc, note, text, anchor);
    else
        m_tips->SetAirBladderMsg(desc, L"Keyboard", desc, anchor);
    // Shown without activation: an activated tip would take the focus from the window the
    // pointer is moving over, which then reports the pointer gone and hides the tip again.
    ::ShowWindow(m_tips->GetSafeHwnd(), SW_SHOWNOACTIVATE);
}

// --- drawing ----------------------------------------------------------------------------------

void QxKeyboardCtrl::DrawKeys(Gdiplus::Graphics& g) {
    Gdiplus::Pen outline{Gdiplus::Color(kOutline), 1.0f};
    Gdiplus::SolidBrush plain{Gdiplus::Color(kPlainHighlight)};
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const KEY_INFO& key = *m_keys[i];
        // Rectangles are used without the control offset because the memory DC starts at the
        // control's top-left corner.
        CRect r(key.rect);
        if (r.IsRectEmpty()) continue;
        // Hovered and checked keys get the key image drawn as a frame with a border of 10, or a
        // translucent fill when there is no key image.
        if (static_cast<int>(i) == m_hover || key.checked) {
            if (m_keyBkImage)
                MRender::DrawImageFrame(g, m_keyBkImage, r, 0, 0, m_keyBkWidth, m_keyBkHeight, kKeyImageBorder);
            else
                g.FillRectangle(&plain, r.left, r.top, r.Width(), r.Height());
        }
        // The outline runs on the key's own border pixels.
        if (static_cast<int>(i) == m_selected || !key.tip_text.IsEmpty())
            g.DrawRectangle(&outline, r.left, r.top, r.Width() - 1, r.Height() - 1);
    }
}

void QxKeyboardCtrl::DrawControl(HDC& hdc, CRect) {
    // The paint rectangle argument is ignored; the whole control is redrawn.
    CRect r = GetRect();
    int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    // When GetUpdate reports false, the cache is rebuilt; otherwise the existing memory DC is
    // copied as it is.
    if (!GetUpdate()) {
        UpdateMemDC(hdc, w, h);
        HDC mem = GetMemDC();
        // What the window already shows under the control is copied in first, so the picture draws
        // over its parent's background.
        if (!mem) return;
        ::BitBlt(mem, 0, 0, w, h, hdc, r.left, r.top, SRCCOPY);
        Gdiplus::Graphics g(mem);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        // Source and destination are both w by h, starting from the picture's top-left corner.
        if (m_keyboardImage)
            MRender::DrawImageRect(g, m_keyboardImage, Gdiplus::Rect(0, 0, w, h), 0, 0, w, h);
        // The key highlights and outlines are drawn with no pixel offset.
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
        DrawKeys(g);
    }
    if (GetMemDC()) ::BitBlt(hdc, r.left, r.top, w, h, GetMemDC(), 0, 0, SRCCOPY);
    if (m_dragging) {
        // The frame is drawn over the copy, never into the cache.
        CRect frame = FrameFromCorners(m_frameStart, m_frameCurrent);
        // The frame corners are already in window coordinates, so they are drawn straight onto
        // hdc.
        Gdiplus::Graphics g(hdc);
        Gdiplus::Pen pen{Gdiplus::Color(kFrameColour), 1.0f};
        pen.SetDashStyle(Gdiplus::DashStyleDot);
        g.DrawRectangle(&pen, frame.left, frame.top, frame.Width(), frame.Height());
    }
}

// --- pointer ----------------------------------------------------------------------------------

BOOL QxKeyboardCtrl::OnControlMouseMove(UINT flags, CPoint point) {
    if (!m_enabled) return 0;
    const BOOL inside = CRect(m_rect).PtInRect(point);
    // A press was recorded when the current corner is set; the frame follows in steps. Only a
    // press the view took itself starts a frame: the moves may report a button held without one
    // (a popup that acted on its press was gone before the release, and Wine kept reporting the
    // button down). Those moves are hovers, and show tips.
    const bool pressRecorded = m_frameCurrent.x > 1 && m_frameCurrent.y > 1;
    // While a recorded press and a held button last, every move is consumed, whether or not the
    // frame steps. A press at x or y 0 or 1 does not count as recorded.
    if (m_frameSelect && (flags & (MK_LBUTTON | MK_RBUTTON)) && pressRecorded) {
        // Moves outside the control leave the frame as it was.
        if (inside && FrameFollows(m_frameCurrent, point)) {
            m_frameCurrent = point;
            m_dragging = TRUE;
            // Checks are recomputed from the whole frame on each step.
            CalFrameSelect();
            Repaint();
        }
        return 1;
    }
    // A move asks for a repaint only when the hover index changed.
    const int before = m_hover;
    if (!inside) {
        m_hover = -1;
        SetTips(nullptr, CRect(), false);
    } else {
        KEY_INFO* hovered = nullptr;
        CRect hoveredRect;
        // The key hovered last is tried first, which keeps its tip up without a new hit test.
        if (KEY_INFO* key = KeyAt(m_hover)) {
            hoveredRect = KeyRectOnWindow(*key);
            if (hoveredRect.PtInRect(point)) hovered = key;
        }
        if (hovered) {
            // The tip shows on the moves after the one that entered the key.
            if (!hovered->tip_text.IsEmpty()) SetTips(hovered, hoveredRect, true);
            return 1;
        }
        // Hidden on every move off the hovered key, so a tip whose hide was missed (a leave
        // that came while the tip was being shown) never outlives the pointer.
        m_hover = -1;
        SetTips(nullptr, CRect(), false);
        m_hover = KeyIndexAt(point);
    }
    if (m_hover == before) return 0;
    Repaint();
    return 1;
}

BOOL QxKeyboardCtrl::OnControlLButtonDown(UINT, CPoint point) {
    if (!m_enabled) return 0;
    // A frame left over from an earlier drag is dropped first.
    if (m_dragging) {
        m_dragging = FALSE;
        Repaint();
    }
    // Unless Ctrl reads as held, every check and the selection are cleared, so the selection saved
    // next is -1 and the repaint test compares with that.
    if (m_frameSelect && ::GetAsyncKeyState(VK_CONTROL) == 0) ResetAllItemCheck(0);
    const int before = m_selected;
    const BOOL inside = CRect(m_rect).PtInRect(point);
    if (inside) {
        // Both corners go to the press point, which marks a press as recorded for later moves.
        m_frameStart = m_frameCurrent = point;
        // The key comes from the hover index set by earlier moves, not from a hit test at the
        // press point.
        m_selected = KeyAt(m_hover) ? m_hover : -1;
        DWORD value = KeyValueAt(m_selected);
        // A press off every key keeps the last key value but still notifies, with index -1 and
        // value 0.
        if (m_selected >= 0) m_currentKeyValue = value;
        Notify(NOTIFY_PRESS, m_selected, value);
    } else {
        ClearFrameDrag();
    }
    if (m_selected != before) Repaint();
    return inside;
}

BOOL QxKeyboardCtrl::OnControlLButtonUp(UINT, CPoint point) {
    if (!m_enabled) return 0;
    if (m_dragging) {
        ClearFrameDrag();
        Repaint();
    }
    const int before = m_selected;
    const BOOL inside = CRect(m_rect).PtInRect(point);
    if (inside) {
        // As on the press, the key is the hovered one, but here the current key value is
        // overwritten even with 0.
        m_selected = KeyAt(m_hover) ? m_hover : -1;
        m_currentKeyValue = KeyValueAt(m_selected);
        Notify(NOTIFY_CLICK, m_selected, m_currentKeyValue);
    }
    if (m_selected != before) Repaint();
    return inside;
}

BOOL QxKeyboardCtrl::OnControlRButtonDown(UINT, CPoint point) {
    // Right presses matter only with frame selection on; otherwise the corners stay as they were.
    if (!m_enabled || !m_frameSelect) return 0;
    if (CRect(m_rect).PtInRect(point)) {
        // Both corners start at the press, so a right drag grows from where it began.
        m_frameStart = m_frameCurrent = point;
        return 1;
    }
    ClearFrameDrag();
    return 0;
}

BOOL QxKeyboardCtrl::OnControlRButtonUp(UINT, CPoint point) {
    if (!m_enabled) return 0;
    // A right release that ends a drag reports index 0 and value 0 and skips the click handling.
    if (m_dragging) {
        ClearFrameDrag();
        Notify(NOTIFY_FRAME_RBUTTON, 0, 0);
        Repaint();
        return 1;
    }
    const BOOL inside = CRect(m_rect).PtInRect(point);
    if (!inside) return 0;
    const int before = m_selected;
    // Without a drag, a right release inside the control picks the hovered key as a left release
    // does, and leaves the frame corners set.
    m_selected = KeyAt(m_hover) ? m_hover : -1;
    m_currentKeyValue = KeyValueAt(m_selected);
    Notify(NOTIFY_RCLICK, m_selected, m_currentKeyValue);
    if (m_selected != before) Repaint();
    return 1;
}

}  // namespace QxUI
