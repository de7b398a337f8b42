/*
 * A MButton whose title is drawn with GDI in the text colour over the same nine-part skin frame,
 * using a font built once on first draw.
 */
#include "toolkit/controls/gdi_button.h"

#include "toolkit/core/control_factory.h"

namespace QxUI {

QXUI_REGISTER_CONTROL(L"GDIButton", [](MObject* p, UINT id, CRect r, const wchar_t* t, int a, int) -> MControl* {
    return new GDIButton(p, id, r, t, a, 1);
});

GDIButton::GDIButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

HFONT GDIButton::GetDefaultFont() {
    // Later changes of font size or style do not reach the font once it exists.
    if (!m_gdiFont) m_gdiFont.Reset(CreateButtonGdiFont(m_fontSize, m_fontStyle));
    return m_gdiFont.Get();
}

void GDIButton::DrawLook(HDC dc, int index, const CRect& frame) {
    {
        // Scoped so that the GDI+ object on this DC ends before the GDI text call draws on it.
        Gdiplus::Graphics g(dc);
        DrawSkinFrame(g, index, frame, m_frameSize);
    }
    DrawButtonGdiText(dc, GetDefaultFont(), m_title, frame, m_textColor, m_hAlign, m_vAlign);
}

}  // namespace QxUI
