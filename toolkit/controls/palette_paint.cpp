/*
 * Implements the colour pickers' small drawing and hit-test helpers and the pixel store behind
 * their colour image. The free functions are pure or draw straight into a caller's Graphics.
 * ColourImage wraps one OffScreenSurface that Create must make before SetPixel, GetPixel or
 * StretchTo are used, and converts between COLORREF byte order and the surface's 0xAARRGGBB words.
 */
#include "toolkit/controls/palette_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace QxUI {

void DrawPaletteMarker(Gdiplus::Graphics& g, int x, int y) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen white(Gdiplus::Color(0xFEFFFFFF));
    Gdiplus::Pen grey(Gdiplus::Color(0xFE808080));
    g.DrawEllipse(&white, x, y, 8, 8);
    g.DrawEllipse(&grey, x + 1, y + 1, 8, 8);
}

bool PaletteDragMoves(CPoint last, CPoint point) {
    // A move of 5 pixels across and 5 down leaves the thumb in place, while 6 across or 6 down
    // moves it.
    return !(std::abs(point.x - last.x) <= 5 && std::abs(point.y - last.y) < 6);
}

int PaletteDistance(const CRect& rect, CPoint point) {
    // The centre uses integer halves: for rect (0,0,101,101) it is (50,50), and point (53,54)
    // gives sqrt(9+16) = 5.
    double dx = point.x - (rect.left + rect.Width() / 2);
    double dy = point.y - (rect.top + rect.Height() / 2);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

bool CircleRingHolds(int distance) { return distance > 14 && distance <= 100; }

COLORREF PictureColourAt(Gdiplus::Image* image, int stateWidth, int stateHeight, const CRect& rect, CPoint point,
                         COLORREF fallback) {
    if (!image || stateWidth <= 0 || stateHeight <= 0 || rect.IsRectEmpty()) return fallback;
    // The point is held on the rectangle's last column and row, then scaled into one state: with
    // width 200 and stateWidth 50, x at left+120 gives sx = 120*50/200 = 30.
    int x = std::clamp(static_cast<int>(point.x), static_cast<int>(rect.left), static_cast<int>(rect.right) - 1);
    int y = std::clamp(static_cast<int>(point.y), static_cast<int>(rect.top), static_cast<int>(rect.bottom) - 1);
    int sx = (x - rect.left) * stateWidth / rect.Width();
    int sy = (y - rect.top) * stateHeight / rect.Height();
    // One source pixel drawn into a one-pixel bitmap: works for every kind of GDI+ image.
    Gdiplus::Bitmap probe(1, 1, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&probe);
        // Nearest-neighbour sampling with a half-pixel offset copies the one source pixel without
        // blending it with its neighbours.
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        g.DrawImage(image, Gdiplus::Rect(0, 0, 1, 1), sx, sy, 1, 1, Gdiplus::UnitPixel);
    }
    Gdiplus::Color c;
    if (probe.GetPixel(0, 0, &c) != Gdiplus::Ok) return fallback;
    return RGB(c.GetR(), c.GetG(), c.GetB());
}

bool ColourImage::Create(HDC reference, int width, int height) {
    // A surface that already exists is kept whatever size is asked for, and true is returned.
    if (m_surface.IsValid()) return true;
    return m_surface.Resize(reference, width, height) != FALSE;
}

void ColourImage::SetPixel(int x, int y, COLORREF colour) {
    // Only the RGB bits are tested, so black becomes 0x000001 and is stored as 0xFF010000.
    if ((colour & 0xFFFFFF) == 0) colour = 0x000001;
    // Surface pixels are 0xAARRGGBB; a COLORREF holds red in the low byte.
    m_surface.SetPixel(x, y, 0xFF000000u | GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour));
}

COLORREF ColourImage::GetPixel(int x, int y) const {
    DWORD p = m_surface.GetPixel(x, y);
    // Alpha is dropped and the bytes go back into COLORREF order.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void ColourImage::StretchTo(HDC dst, const CRect& to, const CRect& from) const {
    if (!m_surface.IsValid() || to.IsRectEmpty() || from.IsRectEmpty()) return;
    int oldMode = ::SetStretchBltMode(dst, HALFTONE);
    // HALFTONE stretching needs the brush origin set after the mode is chosen; the old origin and
    // mode are restored afterwards.
    POINT origin;
    ::SetBrushOrgEx(dst, 0, 0, &origin);
    ::StretchBlt(dst, to.left, to.top, to.Width(), to.Height(), m_surface.GetDC(), from.left, from.top, from.Width(), from.Height(),
                 SRCCOPY);
    ::SetBrushOrgEx(dst, origin.x, origin.y, nullptr);
    ::SetStretchBltMode(dst, oldMode);
}

}  // namespace QxUI
