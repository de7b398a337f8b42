#pragma once
#include "toolkit/controls/m_button.h"
#include "toolkit/core/gdi_handles.h"

namespace QxUI {

// MButton whose title is drawn by GDI in one colour in every frame.
class QXUI_API GDIButton : public MButton {
public:
    GDIButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible, BOOL enabled);

protected:
    void DrawLook(HDC dc, int index, const CRect& frame) override;

private:
    // Made on first use from the font size and style of that moment, then kept.
    HFONT GetDefaultFont();

    GdiFont m_gdiFont;
};

}  // namespace QxUI
