#include "toolkit/core/window_background.h"

#include "toolkit/core/m_render.h"

namespace QxUI {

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
        // Over transparent black, as into a fresh buffer.
        m_cache.Clear(client);
        Gdiplus::Graphics g(m_cache.GetDC());
        if (m_image) {
            if (m_mode == BACK_MODE_ORIGIN)
                g.DrawImage(m_image, Gdiplus::Rect(0, 0, m_imageWidth, m_imageHeight), 0, 0, m_imageWidth,
                            m_imageHeight, Gdiplus::UnitPixel);
            else if (m_mode == BACK_MODE_FRAME)
                MRender::DrawImageFrame(g, m_image, client, 0, 0, m_imageWidth, m_imageHeight, m_modeValue);
        } else {
            Gdiplus::SolidBrush border{Gdiplus::Color(m_borderColor)};
            g.FillRectangle(&border, 0, 0, client.Width(), client.Height());
            Gdiplus::SolidBrush inner{Gdiplus::Color(m_innerColor)};
            g.FillRectangle(&inner, 1, 1, client.Width() - 2, client.Height() - 2);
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
