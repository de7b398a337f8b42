/*
 * Manages a memory DC that holds a 32-bit DIB section and gives direct access to its pixels.
 * Resize builds the DC and the bitmap together, and Release takes them apart in reverse order.
 * Every pixel routine does nothing while no bits exist, and each one clips to the surface. Row
 * flips y because the section is stored bottom-up. Each bulk write calls GdiFlush first, so GDI
 * drawing still pending lands before the CPU touches the bits.
 */
#include "toolkit/core/off_screen_surface.h"

#include <algorithm>
#include <cstring>

#include "toolkit/core/m_render.h"

namespace QxUI {

OffScreenSurface::~OffScreenSurface() { Release(); }

void OffScreenSurface::Release() {
    if (m_hdc) {
        // The original bitmap goes back into the DC before the DC is deleted, so the DIB is no
        // longer selected when it is deleted below.
        if (m_oldBitmap) ::SelectObject(m_hdc, m_oldBitmap);
        ::DeleteDC(m_hdc);
    }
    if (m_bitmap) ::DeleteObject(m_bitmap);
    m_hdc = nullptr;
    m_bitmap = nullptr;
    m_oldBitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
}

BOOL OffScreenSurface::Resize(HDC compatible, int width, int height) {
    if (width <= 0 || height <= 0) {
        Release();
        return FALSE;
    }
    // The same size with bits still allocated keeps the buffer and its contents: asking for
    // 800x600 twice allocates once.
    if (m_bits && width == m_width && height == m_height) return TRUE;
    Release();
    m_hdc = ::CreateCompatibleDC(compatible);
    if (!m_hdc) return FALSE;
    m_bitmap = MRender::CreateARGB32Bitmap(m_hdc, width, height, &m_bits);
    // A DC without a usable DIB is undone at once, so a failed Resize always leaves the surface
    // empty rather than half built.
    if (!m_bitmap || !m_bits) {
        Release();
        return FALSE;
    }
    m_oldBitmap = ::SelectObject(m_hdc, m_bitmap);
    m_width = width;
    m_height = height;
    return TRUE;
}

CRect OffScreenSurface::Clip(const RECT& rect) const {
    CRect r;
    r.IntersectRect(rect, CRect(0, 0, m_width, m_height));
    return r;
}

DWORD OffScreenSurface::GetPixel(int x, int y) const {
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return Row(y)[x];
}

void OffScreenSurface::SetPixel(int x, int y, DWORD argb) {
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Row(y)[x] = argb;
}

void OffScreenSurface::Clear(const RECT& rect) {
    if (!m_bits) return;
    CRect r = Clip(rect);
    if (r.IsRectEmpty()) return;
    ::GdiFlush();
    // Each row is cleared on its own: the clipped span of one row is contiguous, but rows lie
    // m_width pixels apart and run bottom-up.
    for (int y = r.top; y < r.bottom; ++y) std::memset(Row(y) + r.left, 0, sizeof(DWORD) * r.Width());
}

void OffScreenSurface::Fill(const RECT& rect, DWORD argb) {
    if (!m_bits) return;
    CRect r = Clip(rect);
    if (r.IsRectEmpty()) return;
    ::GdiFlush();
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(Row(y) + r.left, r.Width(), argb);
}

void OffScreenSurface::FixGdiAlpha(const RECT& rect) {
    if (!m_bits) return;
    CRect r = Clip(rect);
    if (r.IsRectEmpty()) return;
    ::GdiFlush();
    // Only pixels with alpha 0 and a non-zero colour change: 0x00123456 becomes 0xFF123456, while
    // 0x00000000 stays transparent.
    for (int y = r.top; y < r.bottom; ++y) {
        DWORD* p = Row(y) + r.left;
        for (int x = 0; x < r.Width(); ++x)
            if ((p[x] & 0xFF000000u) == 0 && (p[x] & 0x00FFFFFFu) != 0) p[x] |= 0xFF000000u;
    }
}

}  // namespace QxUI
