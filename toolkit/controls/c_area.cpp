/*
 * Paints a colour fill over whatever is already drawn beneath the control. When either percentage
 * is nonzero, the fill fades through a vertical or horizontal transition. When both are zero, it
 * is an opaque fill with an optional one-pixel frame. DrawControl copies the background into the
 * memory DC and renders over it only when GetUpdate returns false; otherwise it reuses the last
 * result. The setters store their values and call UpdateControl(TRUE) while the control is
 * visible.
 */
#include "toolkit/controls/c_area.h"

#include "toolkit/core/control_factory.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/off_screen_surface.h"

namespace QxUI {

// The first int is visibility; the control is always created enabled, and the second int is
// ignored.
QXUI_REGISTER_CONTROL(L"CArea", [](MObject* p, UINT id, CRect r, const wchar_t*, int a, int) -> MControl* {
    return new CArea(p, id, r, a, 1);
});

// Defaults: direction 1 (vertical), 80 percent at both ends, white fill.
CArea::CArea(MObject* parent, UINT id, CRect rect, BOOL visible, BOOL enabled)
    : MControl(parent, id, rect, visible, enabled, TRUE),
      m_direction(1),
      m_startPercent(80),
      m_endPercent(80),
      m_colour(0xFFFFFF),
      m_frame(0),
      m_frameColour(0xFE050505) {}

namespace {
// Moves the COLORREF channels into an ARGB value with alpha fixed at 0xFE.
Gdiplus::ARGB OpaqueArgb(COLORREF colour) {
    return Gdiplus::Color::MakeARGB(0xFE, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
}  // namespace

void CArea::Render(HDC mem, int width, int height) {
    CRect box(0, 0, width, height);
    Gdiplus::ARGB fill = OpaqueArgb(m_colour);
    // Any nonzero percentage takes this path and returns, so the frame is never drawn with a
    // transition. If the surface cannot be resized, the memory DC keeps only the copied
    // background.
    if (m_startPercent != 0 || m_endPercent != 0) {
        OffScreenSurface fillSurface;
        if (fillSurface.Resize(mem, width, height)) {
            HDC src = fillSurface.GetDC();
            MRender::DrawColor(src, box, fill);
            // Direction 1 is vertical; every other value is horizontal.
            if (m_direction == 1)
                MRender::DrawVerticalTransition(mem, src, box, box, m_startPercent, m_endPercent);
            else
                MRender::DrawHorizontalTransition(mem, src, box, box, m_startPercent, m_endPercent);
        }
        return;
    }
    if (m_frame) {
        MRender::DrawColor(mem, box, m_frameColour);
        // The frame colour fills the whole box and the fill covers the box inset by one pixel,
        // leaving a one-pixel border: a 10x6 area gets its fill at (1,1)-(9,5).
        MRender::DrawColor(mem, CRect(1, 1, width - 1, height - 1), fill);
    } else {
        MRender::DrawColor(mem, box, fill);
    }
}

void CArea::DrawControl(HDC& hdc, CRect) {
    CRect r = GetRect();
    if (r.IsRectEmpty()) return;
    if (!GetUpdate()) {
        UpdateMemDC(hdc, r.Width(), r.Height());
        if (!GetMemDC()) return;
        // The area blends over what is already painted under it.
        ::BitBlt(GetMemDC(), 0, 0, r.Width(), r.Height(), hdc, r.left, r.top, SRCCOPY);
        Render(GetMemDC(), r.Width(), r.Height());
    }
    if (GetMemDC()) ::BitBlt(hdc, r.left, r.top, r.Width(), r.Height(), GetMemDC(), 0, 0, SRCCOPY);
}

void CArea::SetTransparent(int startPercent, int endPercent, COLORREF colour) {
    m_startPercent = startPercent;
    m_endPercent = endPercent;
    m_colour = colour;
    if (m_visible) UpdateControl(TRUE);
}

// The third parameter is ignored.
void CArea::SetFrame(int frame, Gdiplus::Color frameColour, int) {
    m_frame = frame;
    m_frameColour = frameColour.GetValue();
    if (m_visible) UpdateControl(TRUE);
}

}  // namespace QxUI
