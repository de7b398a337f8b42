#include "toolkit/core/window_background.h"

#include "toolkit/core/m_render.h"

namespace QxUI {

namespace {
// The layer without an image: a one-pixel border colour around an inner colour, each a solid
// GDI+ fill over transparent black (the inner one over the border one). GDI+ blends such a
// fill pixel by pixel in software, and the two fills of a 1060 x 720 window took 25 ms of its
// first frame. A solid fill gives every pixel it covers the same value, so GDI+ makes the two
// values once on a 3 x 3 sample and they are written over the whole layer.
void DrawFramedFill(OffScreenSurface& layer, HDC compatible, const CRect& client, Gdiplus::ARGB border,
                    Gdiplus::ARGB inner) {
    OffScreenSurface sample;
    if (!sample.Resize(compatible, 3, 3)) {
        layer.Clear(client);
        return;
    }
    sample.Clear(CRect(0, 0, 3, 3));
    {
        Gdiplus::Graphics g(sample.GetDC());
        Gdiplus::SolidBrush borderBrush{Gdiplus::Color(border)};
        g.FillRectangle(&borderBrush, 0, 0, 3, 3);
        Gdiplus::SolidBrush innerBrush{Gdiplus::Color(inner)};
        g.FillRectangle(&innerBrush, 1, 1, 1, 1);
    }
    OffScreenSurface::Flush();
    layer.Fill(client, sample.GetPixel(0, 0));
    if (client.Width() > 2 && client.Height() > 2)
        layer.Fill(CRect(1, 1, client.Width() - 1, client.Height() - 1), sample.GetPixel(1, 1));
}
}  // namespace

WindowBackground::~WindowBackground() { delete m_image; }

void WindowBackground::TakeImage(Gdiplus::Image* image) {
    delete m_image;
    m_image = image;
    m_imageWidth = m_image ? static_cast<int>(m_image->GetWidth()) : 0;
    m_imageHeight = m_image ? static_cast<int>(m_image->GetHeight()) : 0;
    m_cacheValid = FALSE;
}

BOOL WindowBackground::Load(const CString& path) {
    TakeImage(MRender::LoadImageFromFile(path));
    return m_image ? TRUE : FALSE;
}

BOOL WindowBackground::Load(UINT resId, CString type, HINSTANCE module) {
    TakeImage(MRender::LoadImageFromIDResource(resId, type, module));
    return m_image ? TRUE : FALSE;
}

void WindowBackground::SetMode(enumBackMode mode, int value) {
    m_mode = mode;
    m_modeValue = value;
    m_cacheValid = FALSE;
}

void WindowBackground::SetColors(Gdiplus::ARGB inner, Gdiplus::ARGB border) {
    m_innerColor = inner;
    m_borderColor = border;
    m_cacheValid = FALSE;
}

void WindowBackground::Draw(HDC hdc, const CRect& client, const CRect& dirty) {
    if (!m_cacheValid || m_cache.Width() != client.Width() || m_cache.Height() != client.Height()) {
        if (!m_cache.Resize(hdc, client.Width(), client.Height())) return;
        if (m_image) {
            // Over transparent black, as into a fresh buffer.
            m_cache.Clear(client);
            Gdiplus::Graphics g(m_cache.GetDC());
            if (m_mode == BACK_MODE_ORIGIN)
                MRender::DrawImageRect(g, m_image, Gdiplus::Rect(0, 0, m_imageWidth, m_imageHeight), 0, 0,
                                       m_imageWidth, m_imageHeight);
            else if (m_mode == BACK_MODE_FRAME)
                MRender::DrawImageFrame(g, m_image, client, 0, 0, m_imageWidth, m_imageHeight, m_modeValue);
        } else {
            DrawFramedFill(m_cache, hdc, client, m_borderColor, m_innerColor);
        }
        m_cacheValid = TRUE;
    }
    ::BitBlt(hdc, dirty.left, dirty.top, dirty.Width(), dirty.Height(), m_cache.GetDC(), dirty.left, dirty.top,
             SRCCOPY);
}

void WindowBackground::Release() {
    TakeImage(nullptr);
    m_cache.Release();
}

}  // namespace QxUI
