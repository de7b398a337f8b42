/*
 * Draws a text button's title with GDI across each look's whole frame, using a button font made
 * once on first use.
 */
#include "toolkit/controls/c_gdi_text_button.h"

#include "toolkit/controls/button_text.h"
#include "toolkit/core/control_factory.h"

namespace QxUI {

QXUI_REGISTER_CONTROL(L"CGDITextButton", [](MObject* p, UINT id, CRect r, const wchar_t* t, int a, int) -> MControl* {
    // The factory's last argument is ignored, so the button always starts enabled.
    return new CGDITextButton(p, id, r, t, a, 1);
});

CGDITextButton::CGDITextButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible,
                               BOOL enabled)
    : CTextButton(parent, id, rect, title, visible, enabled) {}

HFONT CGDITextButton::GetDefaultFont() {
    if (!m_gdiFont) m_gdiFont.Reset(CreateButtonGdiFont(m_fontSize, m_fontStyle));
    return m_gdiFont.Get();
}

void CGDITextButton::DrawLook(HDC dc, int index, const CRect& frame) {
    // The colour comes from LookColor(index), so each look can give the title its own colour.
    DrawButtonGdiText(dc, GetDefaultFont(), m_title, frame, LookColor(index), m_hAlign, m_vAlign);
}

}  // namespace QxUI
