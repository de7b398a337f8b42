/*
 * Draws and drives one menu row. Its four looks are painted through PaintLookStrip, and a
 * separator paints only one. Pointer handlers switch m_state.look through PushButton::ShowLook:
 * moving over the row sends NOTIFY_HOVER_ITEM, and a press followed by a release over the row
 * sends NOTIFY_CLICK. PaintLook places the hover fill or image, the icon or line image, the popup
 * arrow and the title for a given look. A submenu is reached through the window handle stored by
 * SetPopupMenu, which the destructor asks to close.
 */
#include "toolkit/controls/menu_item.h"

#include "toolkit/controls/m_menu_window.h"
#include "toolkit/controls/menu_wnd.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/img_res_info.h"
#include "toolkit/core/look_strip.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

QXUI_REGISTER_CONTROL(L"MenuItem", [](MObject* p, UINT id, CRect r, const wchar_t* t, int a, int b) -> MControl* {
    return new MenuItem(p, id, r, t, a, b);
});

namespace {
constexpr int kLooks = 4;  // normal, hover, pressed (also checked), disabled
constexpr Gdiplus::ARGB kDisabledText = 0xFE808080;
}  // namespace

MenuItem::MenuItem(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, TRUE),
      m_separator(FALSE),
      m_popup(FALSE),
      m_popupMenu(nullptr),
      m_popupWindow(nullptr),
      m_iconWidth(0),
      m_frameWidth(0),
      m_groupName(L"Menu Group"),
      m_hoverFillColor(0xFF9CA18A),
      m_hoverTextColor(0xFFFFFFFF),
      m_rowHoverImage(nullptr),
      m_rowHoverWidth(0),
      m_rowHoverHeight(0),
      m_arrow(nullptr) {
    // The icon image has three states. Looks beyond those fall back to state 0 in PaintLook.
    m_stateCount = 3;
    m_hAlign = 1;  // titles are centred in the row
    m_vAlign = 4;
}

MenuItem::~MenuItem() {
    // Posting WM_CLOSE, rather than sending it, leaves the popup to close after this row is gone,
    // and only if its window still exists.
    if (m_popupWindow && ::IsWindow(m_popupWindow)) ::PostMessageW(m_popupWindow, WM_CLOSE, 0, 0);
}

void MenuItem::SetPopupMenu(MenuWnd* menu) {
    m_popupMenu = menu;
    // The handle is read once here, so a menu whose window is created later is never reached.
    m_popupWindow = menu ? menu->GetSafeHwnd() : nullptr;
}

// The result is null when the row's parent is not an MMenuWindow.
MMenuWindow* MenuItem::GetParentMenu() const { return dynamic_cast<MMenuWindow*>(m_parent); }

void MenuItem::ShowPopupMenu() {
    if (m_popupWindow && ::IsWindow(m_popupWindow)) ::ShowWindow(m_popupWindow, SW_SHOW);
}

void MenuItem::SetPopup(int popup) {
    m_popup = popup != 0;
    // The arrow is loaded only when the row turns into a popup and a manager exists. Turning the
    // popup off keeps m_arrow.
    if (m_popup && m_manager) {
        m_arrow = m_manager->AddImgResInfo(L"icon\\icon_arrow_right.png", 1);
        UpdateControl(TRUE);
    }
}

void MenuItem::SetSeparator(int separator) {
    m_separator = separator != 0;
    UpdateControl(TRUE);
}

void MenuItem::SetControlCheck(int check) {
    m_state.check = check;
    m_state.look = check ? LOOK_PRESSED : LOOK_NORMAL;
    // Repaints with FALSE here, while the other setters pass TRUE.
    UpdateControl(FALSE);
}

void MenuItem::SetControlEnabled(BOOL enabled) {
    // Rows have four looks: a checked row shows its check as the pressed look.
    CheckButton::SetEnabled(*this, m_state, CHECK_LOOKS_FOUR, enabled);
}

void MenuItem::SetFrameWidth(int width) {
    if (width == m_frameWidth) return;
    m_frameWidth = width;
    UpdateControl(TRUE);
}

void MenuItem::SetIconWidth(int width) {
    if (width == m_iconWidth) return;
    m_iconWidth = width;
    UpdateControl(TRUE);
}

void MenuItem::SetRowHoverImage(Gdiplus::Image* image, int width, int height) {
    if (image == m_rowHoverImage && width == m_rowHoverWidth && height == m_rowHoverHeight) return;
    m_rowHoverImage = image;
    m_rowHoverWidth = width;
    m_rowHoverHeight = height;
    UpdateControl(TRUE);
}

void MenuItem::SetHoverFillColor(Gdiplus::ARGB colour) {
    if (colour == m_hoverFillColor) return;
    m_hoverFillColor = colour;
    UpdateControl(TRUE);
}

void MenuItem::SetHoverTextColor(Gdiplus::ARGB colour) {
    if (colour == m_hoverTextColor) return;
    m_hoverTextColor = colour;
    UpdateControl(TRUE);
}

void MenuItem::SetTextColor(Gdiplus::Color colour) {
    if (colour.GetValue() == m_textColor) return;
    MControlFont::SetTextColor(colour);
    UpdateControl(TRUE);
}

BOOL MenuItem::OnControlMouseMove(UINT, CPoint point) {
    // Moves are ignored while the button is held, so the pressed look stays until release.
    if (!m_enabled || m_state.pressed || m_separator) return 0;
    bool inside = PushButton::IsInside(*this, point) != FALSE;
    // Sent on every move over the row: the menu's creator follows the pointer with it.
    if (inside) SendMessageW(NOTIFY_HOVER_ITEM, NOTIFY_HOVER_ITEM, 0);
    // The checked look lasts until the pointer next comes over the row.
    int look = inside ? LOOK_HOVER : (m_state.check && m_state.look == LOOK_PRESSED) ? LOOK_PRESSED : LOOK_NORMAL;
    // Hover wins. Away from the row, a checked row keeps its pressed look only while it still
    // shows that look; once hovered it falls back to normal.
    return PushButton::ShowLook(*this, m_state.look, look);
}

BOOL MenuItem::OnControlLButtonDown(UINT, CPoint point) {
    // A row reports no press, only the click its release makes.
    if (m_separator || !PushButton::IsPressable(*this, point)) return 0;
    m_state.pressed = TRUE;
    return PushButton::ShowLook(*this, m_state.look, LOOK_PRESSED);
}

BOOL MenuItem::OnControlLButtonUp(UINT, CPoint point) {
    if (!m_enabled || m_separator) return 0;
    m_state.pressed = FALSE;
    // Released away from the row, the look becomes the checked look or normal. A click is sent
    // only when the release lands on the row and ShowLook reports success.
    int look = PushButton::IsInside(*this, point) ? LOOK_HOVER
                                                  : CheckedLook(CHECK_LOOKS_FOUR, m_state.check, LOOK_NORMAL);
    if (!PushButton::ShowLook(*this, m_state.look, look)) return 0;
    if (look == LOOK_HOVER) SendMessageW(NOTIFY_CLICK, NOTIFY_CLICK, 0);
    return 1;
}

void MenuItem::DrawControl(HDC& hdc, CRect) {
    if (m_separator) {
        PaintLookStrip(*this, hdc, 1, 0, [this](HDC dc, int, const CRect& frame) { PaintLook(dc, 0, frame); });
        return;
    }
    PaintLookStrip(*this, hdc, kLooks, m_state.look,
                   [this](HDC dc, int look, const CRect& frame) { PaintLook(dc, look, frame); });
}

void MenuItem::PaintLook(HDC dc, int look, const CRect& frame) {
    Gdiplus::Graphics g(dc);
    const int x0 = frame.left, w = frame.Width(), h = frame.Height();
    // Only hover (1) and pressed (2) are lit. The fill is inset by the frame width on both sides.
    const bool lit = !m_separator && (look == 1 || look == 2);
    if (lit) {
        Gdiplus::Rect area(x0 + m_frameWidth, 0, w - 2 * m_frameWidth, h);
        if (m_rowHoverImage) {
            MRender::DrawImageRect(g, m_rowHoverImage, area, 0, 0, m_rowHoverWidth, m_rowHoverHeight);
        } else {
            Gdiplus::SolidBrush fill{Gdiplus::Color(m_hoverFillColor)};
            g.FillRectangle(&fill, area);
        }
    }
    if (m_image && m_stateWidth > 0 && m_stateHeight > 0) {
        if (m_separator) {
            // The line image is tiled along the row at its own height.
            Gdiplus::TextureBrush tile(m_image);
            int y = (h - m_stateHeight) / 2;
            tile.TranslateTransform(static_cast<Gdiplus::REAL>(x0 + m_frameWidth), static_cast<Gdiplus::REAL>(y));
            g.FillRectangle(&tile, x0 + m_frameWidth, y, w - 2 * m_frameWidth, m_stateHeight);
        } else if (!m_popup || m_arrow) {
            // For example, with 3 states the disabled look 3 draws state 0. The icon is centred in
            // the icon column.
            int state = look < m_stateCount ? look : 0;
            CRect dst(x0 + (m_iconWidth - m_stateWidth) / 2, (h - m_stateHeight) / 2, 0, 0);
            dst.right = dst.left + m_stateWidth;
            dst.bottom = dst.top + m_stateHeight;
            DrawImageState(g, m_image, m_stateWidth, m_stateHeight, state, dst);
        } else {
            // Without the skin's arrow a popup row's own image is its two-state arrow.
            int full = static_cast<int>(m_image->GetWidth());
            // Hover (look 1) and disabled (look 3) use the arrow's right half, while normal and
            // pressed use its left half. The arrow sits 6 pixels in from the right edge.
            int half = full / 2;
            CRect dst(x0 + w - 6 - half, (h - m_stateHeight) / 2, x0 + w - 6, (h - m_stateHeight) / 2 + m_stateHeight);
            DrawImageState(g, m_image, half, m_stateHeight, look % 2, dst);
        }
    }
    // The skin's arrow appears only while the row is lit.
    if (lit && m_popup && m_arrow && m_arrow->image) {
        CRect dst(x0 + w - m_arrow->width, (h - m_arrow->height) / 2, x0 + w, (h - m_arrow->height) / 2 + m_arrow->height);
        DrawImageState(g, m_arrow->image, m_arrow->width, m_arrow->height, 0, dst);
    }
    if (!m_separator && !m_title.IsEmpty()) {
        // Normal uses the text colour, disabled uses grey, and hover and pressed use the hover
        // text colour. The box starts after the icon column and is w - 20 wide.
        Gdiplus::ARGB colour = look == 0 ? m_textColor : look == 3 ? kDisabledText : m_hoverTextColor;
        Gdiplus::RectF box(static_cast<Gdiplus::REAL>(x0 + m_iconWidth), 0, static_cast<Gdiplus::REAL>(w - 20),
                           static_cast<Gdiplus::REAL>(h));
        DrawTitle(g, m_title, box, colour);
    }
}

}  // namespace QxUI
