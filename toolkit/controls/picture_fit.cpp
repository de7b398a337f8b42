/*
 * Draws one state of an image into a box according to a PictureFit's mode. An image holds its
 * states side by side as equal-width columns. ReplaceOwnedImage takes ownership of a loaded image
 * and derives the state size, and DrawPictureFitted then picks column state * stateWidth and
 * places it by alignment, tiling, stretching, a frame or a custom source rectangle.
 * OriginPlacement and TilePlacement are the pure placement rules, and SetFitMode and SetFitBorders
 * edit the PictureFit it reads.
 */
#include "toolkit/controls/picture_fit.h"

#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"

namespace QxUI {

namespace {
// A source rectangle stretched to `dst`: mirrored edges keep the filter from sampling the
// image's pixels beyond the rectangle (the next state, or the rest of a custom rectangle).
void DrawStretched(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::Rect& dst, int sx, int sy, int sw,
                   int sh) {
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.DrawImage(image, dst, sx, sy, sw, sh, Gdiplus::UnitPixel, &attributes);
}
}  // namespace

CPoint OriginPlacement(int W, int H, int stateWidth, int stateHeight, UINT hAlign, UINT vAlign) {
    // hAlign 0 puts the state at the left, 2 at the right, and any other value centres it; vAlign
    // uses 0 and 8 the same way. With W 100 and stateWidth 40, centring gives 30; a state wider
    // than the box gives a negative offset.
    int x = hAlign == 0 ? 0 : hAlign == 2 ? W - stateWidth : (W - stateWidth) / 2;
    int y = vAlign == 0 ? 0 : vAlign == 8 ? H - stateHeight : (H - stateHeight) / 2;
    return CPoint(x, y);
}

std::vector<PictureTile> TilePlacement(int W, int H, int stateWidth, int stateHeight) {
    std::vector<PictureTile> tiles;
    if (W <= 0 || H <= 0 || stateWidth <= 0 || stateHeight <= 0) return tiles;
    for (int y = 0; y < H; y += stateHeight) {
        // Edge tiles are cut to what is left: W 100 and stateWidth 40 give columns at 0, 40 and 80
        // that are 40, 40 and 20 wide.
        int h = (y + stateHeight > H) ? H - y : stateHeight;
        for (int x = 0; x < W; x += stateWidth) {
            int w = (x + stateWidth > W) ? W - x : stateWidth;
            tiles.push_back(PictureTile{CRect(x, y, x + w, y + h), w, h});
        }
    }
    return tiles;
}

bool SetFitMode(PictureFit& fit, int mode, int border) {
    // Returns whether anything changed. The border counts only in frame mode, and an unchanged
    // non-frame mode leaves the stored border as it was.
    if (mode == fit.mode && (mode != SHOW_MODE_FRAME || border == fit.border)) return false;
    fit.mode = mode;
    fit.border = border;
    return true;
}

void SetFitBorders(PictureFit& fit, int left, int top, int right, int bottom) {
    fit.mode = SHOW_MODE_FRAME_MID;
    fit.left = left;
    fit.top = top;
    fit.right = right;
    fit.bottom = bottom;
}

BOOL ReplaceOwnedImage(Gdiplus::Image*& slot, Gdiplus::Image* image, int count, int& stateWidth, int& stateHeight) {
    // The slot owns its image: the old one is deleted before the new one is stored, and a null
    // image leaves both sizes 0 so drawing skips it.
    delete slot;
    slot = image;
    stateWidth = stateHeight = 0;
    if (!image) return FALSE;
    // A count of 0 or less is read as 1, and the division drops remainders, so width 100 over 3
    // states gives 33.
    stateWidth = static_cast<int>(image->GetWidth()) / (count > 0 ? count : 1);
    stateHeight = static_cast<int>(image->GetHeight());
    return TRUE;
}

Gdiplus::Image* LoadSkinImage(const wchar_t* file) {
    // Null or empty names return NULL without building a path.
    if (!file || !*file) return nullptr;
    return MRender::LoadImageFromFile(Manager::GetSkinDirectory() + file);
}

Gdiplus::Image* LoadApplicationImage(UINT resId, const wchar_t* type) {
    return MRender::LoadImageFromIDResource(resId, type, Manager::GetInstance());
}

void DrawPictureFitted(Gdiplus::Graphics& g, Gdiplus::Image* image, int stateWidth, int stateHeight, int state,
                       const CRect& box, const PictureFit& fit) {
    if (!image || stateWidth <= 0 || stateHeight <= 0 || box.IsRectEmpty()) return;
    // Source x selects the state's column; source y is always 0.
    const int sx = state * stateWidth;
    const int W = box.Width(), H = box.Height();
    switch (fit.mode) {
    case SHOW_MODE_ORIGIN: {
        CPoint p = OriginPlacement(W, H, stateWidth, stateHeight, fit.hAlign, fit.vAlign);
        MRender::DrawImageRect(g, image, Gdiplus::Rect(box.left + p.x, box.top + p.y, stateWidth, stateHeight), sx, 0,
                               stateWidth, stateHeight);
        break;
    }
    case SHOW_MODE_TILE:
        for (const PictureTile& t : TilePlacement(W, H, stateWidth, stateHeight))
            MRender::DrawImageRect(g, image,
                                   Gdiplus::Rect(box.left + t.dst.left, box.top + t.dst.top, t.srcWidth, t.srcHeight),
                                   sx, 0, t.srcWidth, t.srcHeight);
        break;
    case SHOW_MODE_STRETCH:
        DrawStretched(g, image, Gdiplus::Rect(box.left, box.top, W, H), sx, 0, stateWidth, stateHeight);
        break;
    case SHOW_MODE_FRAME:
        MRender::DrawImageFrame(g, image, box, sx, 0, stateWidth, stateHeight, fit.border);
        break;
    case SHOW_MODE_FRAME_MID:
        MRender::DrawImageFrameMID(g, image, box, sx, 0, stateWidth, stateHeight, fit.left, fit.top, fit.right,
                                   fit.bottom);
        break;
    case SHOW_MODE_CUSTOM:
        // The custom rectangle is read directly from the image, not from the current state's
        // column; an empty one draws nothing.
        if (!fit.custom.IsRectEmpty())
            DrawStretched(g, image, Gdiplus::Rect(box.left, box.top, W, H), fit.custom.left, fit.custom.top,
                          fit.custom.Width(), fit.custom.Height());
        break;
    default:
        break;
    }
}

}  // namespace QxUI
