/*
 * Implements DibPixels, which owns a 32-bit top-down DIB section and a memory DC made on first
 * use. DibImage lays a GDI+ bitmap over those same pixels. Create is the only way to get one and
 * returns null unless both the section and the bitmap were made.
 */
#include "toolkit/core/dib_image.h"

namespace QxUI {

DibPixels::DibPixels(int width, int height) : m_width(width), m_height(height) {
    // With no area, the section and its bits stay null, and Create rejects such sizes before
    // construction anyway.
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: rows in the order GDI+ expects them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_section = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_section) m_bits = static_cast<BYTE*>(bits);
}

DibPixels::~DibPixels() {
    // The old bitmap is selected back first, so the section is no longer in the DC when it is
    // deleted below.
    if (m_dc) {
        ::SelectObject(m_dc, m_oldBitmap);
        ::DeleteDC(m_dc);
    }
    if (m_section) ::DeleteObject(m_section);
}

HDC DibPixels::MemoryDC() {
    // A DC that cannot be made is tried again on the next call; a missing section gives null every
    // time.
    if (!m_dc && m_section) {
        m_dc = ::CreateCompatibleDC(nullptr);
        if (m_dc) m_oldBitmap = ::SelectObject(m_dc, m_section);
    }
    return m_dc;
}

// DibPixels is built first, so Bits() already points at the section, or is null, when the bitmap
// takes it as its scan0 with a stride of width * 4.
DibImage::DibImage(int width, int height)
    : DibPixels(width, height),
      Gdiplus::Bitmap(width, height, width * 4, PixelFormat32bppPARGB, DibPixels::Bits()) {}

DibImage* DibImage::Create(int width, int height) {
    // Sizes above 0x7FFF on either side are refused before anything is allocated.
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return nullptr;
    auto* image = new DibImage(width, height);
    if (!image->Pixels() || image->GetLastStatus() != Gdiplus::Ok) {
        delete image;
        return nullptr;
    }
    return image;
}

}  // namespace QxUI
