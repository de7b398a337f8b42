/*
 * Draws a check button whose bullet is painted with GDI+ and whose title is written with GDI. The
 * font is made once, on first use, and then kept for later draws.
 */
#include "toolkit/controls/c_gdi_check_button.h"

#include "toolkit/controls/bullet_look.h"
#include "toolkit/controls/button_text.h"
#include "toolkit/core/control_factory.h"

namespace QxUI {

// The factory's last argument is ignored, so every button made through the factory starts enabled.
QXUI_REGISTER_CONTROL(L"CGDICheckButton", [](MObject* p, UINT id, CRect r, const wchar_t* t, int a, int) -> MControl* {
    return new CGDICheckButton(p, id, r, t, a, 1);
});

CGDICheckButton::CGDICheckButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible,
                                 BOOL enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled) {}

HFONT CGDICheckButton::GetDefaultFont() {
    // The font is built only while the handle is empty, so later draws reuse it.
    if (!m_gdiFont) m_gdiFont.Reset(CreateButtonGdiFont(m_fontSize, m_fontStyle));
    return m_gdiFont.Get();
}

void CGDICheckButton::DrawLook(HDC dc, int index, const CRect& frame) {
    {
        // The braces end the Graphics object, which flushes its bullet drawing on dc, before GDI
        // writes the title on the same DC.
        Gdiplus::Graphics g(dc);
        DrawBullet(*this, g, index, frame);
    }
    // The title goes into TitleBox(frame) rather than the whole frame, and it uses m_textColor
    // whatever the look index is.
    DrawButtonGdiText(dc, GetDefaultFont(), m_title, TitleBox(frame), m_textColor, m_hAlign, m_vAlign);
}

}  // namespace QxUI
