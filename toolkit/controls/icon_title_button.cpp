/*
 * The shared mouse handling and colour setup of the icon-and-title push buttons; drawing is left
 * to each subclass.
 */
#include "toolkit/controls/icon_title_button.h"

#include "toolkit/controls/button_cursor.h"
#include "toolkit/controls/button_press.h"

namespace QxUI {

IconTitleButton::IconTitleButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible,
                                 BOOL enabled, Gdiplus::ARGB normal, const LookColours& colours, bool handCursor)
    : SkinPushButton(parent, id, rect, title, visible, enabled), m_colours(colours), m_handCursor(handCursor) {
    SetTextColor(Gdiplus::Color(normal));
}

BOOL IconTitleButton::OnControlMouseMove(UINT flags, CPoint point) {
    const bool inside = GetRect().PtInRect(point) != FALSE;
    // The cursor is set only when enabled and not pressed, while inside, and once more on the move
    // that leaves from the hover look, passing FALSE to restore it.
    if (m_handCursor && m_enabled && m_look != LOOK_PRESSED && (inside || m_look == LOOK_HOVER)) SetHandCursor(inside);
    return SkinPushButton::OnControlMouseMove(flags, point);
}

void IconTitleButton::SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                                         Gdiplus::Color disabled) {
    // Normal becomes the control's text colour, as LookColor falls back to it; the other three go
    // into m_colours.
    SetLookColours(*this, m_colours, normal, hover, pressed, disabled);
}

}  // namespace QxUI
