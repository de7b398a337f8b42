#pragma once
#include "toolkit/core/c_rect.h"
#include "toolkit/core/c_string.h"
#include "toolkit/core/gdiplus_include.h"
#include "toolkit/core/off_screen_surface.h"
#include "toolkit/core/ui_enums.h"

namespace QxUI {

// The bottom layer of a painted window: a skin image (at its own size, or as a nine-part frame
// over the client area) or, without one, a one-pixel border around an inner colour. It depends
// only on the client size and these settings, so it is rendered once into its own surface and
// copied from there for every dirty rectangle.
class WindowBackground {
public:
    WindowBackground() = default;
    ~WindowBackground();
    WindowBackground(const WindowBackground&) = delete;
    WindowBackground& operator=(const WindowBackground&) = delete;

    // FALSE when the image does not load; the old one is gone either way.
    BOOL Load(const CString& path);
    BOOL Load(UINT resId, CString type, HINSTANCE module);
    void SetMode(enumBackMode mode, int value);
    void SetColors(Gdiplus::ARGB inner, Gdiplus::ARGB border);
    Gdiplus::ARGB GetInnerColor() const { return m_innerColor; }
    // Copies the layer's part inside `dirty` into `hdc`, rendering it first when needed.
    void Draw(HDC hdc, const CRect& client, const CRect& dirty);
    // Drops the image and the rendered layer.
    void Release();

private:
    void TakeImage(Gdiplus::Image* image);

    Gdiplus::Image* m_image = nullptr;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    enumBackMode m_mode = BACK_MODE_ORIGIN;
    int m_modeValue = 4;
    Gdiplus::ARGB m_innerColor = 0xC8EBEBEB;
    Gdiplus::ARGB m_borderColor = 0xC8EBEBEB;
    OffScreenSurface m_cache;
    BOOL m_cacheValid = FALSE;
};

}  // namespace QxUI
