#pragma once
// A decoded image whose premultiplied pixels live in a GDI DIB section. GDI+ draws it as any
// bitmap; GDI can blend it too, straight from its own memory DC, which is how a part drawn at
// its own size is drawn (see MRender::BlendAtOwnSize).
#include "toolkit/core/gdiplus_include.h"

namespace QxUI {

// Owns the DIB section and the memory DC that holds it. A base of DibImage listed before the
// bitmap, so it is made before and freed after the GDI+ image that reads its pixels.
class DibPixels {
public:
    DibPixels(int width, int height);
    ~DibPixels();
    DibPixels(const DibPixels&) = delete;
    DibPixels& operator=(const DibPixels&) = delete;

    // Top-down rows of width * 4 bytes; NULL when the section could not be made.
    BYTE* Bits() const { return m_bits; }
    int PixelWidth() const { return m_width; }
    int PixelHeight() const { return m_height; }
    // A memory DC with the section selected, made on first use; NULL if it cannot be made. Used
    // from one thread at a time, as the image is.
    HDC MemoryDC();

private:
    int m_width;
    int m_height;
    HBITMAP m_section = nullptr;
    BYTE* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};

class DibImage : private DibPixels, public Gdiplus::Bitmap {
public:
    // NULL when the section or the bitmap cannot be made. The pixels are to be written through
    // Pixels() (rows of Stride() bytes, premultiplied BGRA) before the image is drawn.
    static DibImage* Create(int width, int height);

    using DibPixels::MemoryDC;
    using DibPixels::PixelHeight;
    using DibPixels::PixelWidth;
    BYTE* Pixels() const { return Bits(); }
    int Stride() const { return PixelWidth() * 4; }

private:
    DibImage(int width, int height);
};

}  // namespace QxUI
