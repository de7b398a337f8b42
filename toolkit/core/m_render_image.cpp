// Image loading, images blended at their own size, and nine-part frames.
#include "toolkit/core/windows_include.h"  // before the other system headers
#include <shellapi.h>
#include <wincodec.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "toolkit/core/dib_image.h"
#include "toolkit/core/image_preload.h"
#include "toolkit/core/m_render.h"

namespace QxUI {

namespace {
// Images are kept decoded in premultiplied 32-bit pixels, in a DIB section: GDI+ draws that
// format fastest, GDI can blend it without a conversion, the copy needs neither the file nor a
// stream any more, and a skin file can be replaced while the program runs. Both decoders below
// premultiply with the same rounding, so an image looks the same whichever of them decoded it.
inline BYTE Premultiply(BYTE channel, BYTE alpha) { return static_cast<BYTE>((channel * alpha + 127) / 255); }

// Premultiplies rows of straight BGRA in place.
void PremultiplyRows(BYTE* pixels, UINT width, UINT height, INT stride) {
    for (UINT y = 0; y < height; ++y) {
        BYTE* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (UINT x = 0; x < width; ++x, p += 4) {
            const BYTE a = p[3];
            if (a == 255) continue;
            p[0] = Premultiply(p[0], a);
            p[1] = Premultiply(p[1], a);
            p[2] = Premultiply(p[2], a);
        }
    }
}

// A premultiplied image of width x height whose straight BGRA rows `fill` writes; NULL when
// fill fails.
template <typename Fill>
Gdiplus::Bitmap* PremultipliedBitmap(UINT width, UINT height, Fill fill) {
    if (width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF) return nullptr;
    DibImage* image = DibImage::Create(static_cast<int>(width), static_cast<int>(height));
    if (!image) return nullptr;
    if (!fill(image->Pixels(), static_cast<UINT>(image->Stride()))) {
        delete image;
        return nullptr;
    }
    PremultiplyRows(image->Pixels(), width, height, image->Stride());
    return image;
}

template <typename T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// Decodes the first frame of what `decoder` reads through the imaging component, which is many
// times faster than GDI+'s own file loading (that also reads every metadata block of the file).
// `shared` is the caller's factory, or NULL to make one here. NULL when the component is
// unavailable (COM not started on this thread) or cannot decode it.
template <typename MakeDecoder>
Gdiplus::Bitmap* DecodeWithWic(IWICImagingFactory* shared, MakeDecoder makeDecoder) {
    ComPtr<IWICImagingFactory> own;
    if (!shared && FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_IWICImagingFactory, reinterpret_cast<void**>(&own))))
        return nullptr;
    IWICImagingFactory* factory = shared ? shared : own.p;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(makeDecoder(factory, &decoder)) || FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)) || width > 0x7FFF || height > 0x7FFF)
        return nullptr;
    return PremultipliedBitmap(width, height, [&](BYTE* pixels, UINT stride) {
        return SUCCEEDED(converter->CopyPixels(nullptr, stride, stride * height, pixels));
    });
}

// PNG data goes straight to the PNG decoder. Asking the component to find the decoder tries
// each one it knows, and under Wine that also loads every codec library it has (about 16 MB of
// working set) for nothing. Anything else is left to that search.
HRESULT OpenDecoder(IWICImagingFactory* factory, IWICStream* stream, IWICBitmapDecoder** decoder) {
    static const BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    BYTE head[sizeof kPngSignature] = {};
    ULONG read = 0;
    const LARGE_INTEGER start = {};
    const bool png = SUCCEEDED(stream->Read(head, sizeof head, &read)) && read == sizeof head &&
                     memcmp(head, kPngSignature, sizeof head) == 0;
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return E_FAIL;
    if (png) {
        ComPtr<IWICBitmapDecoder> direct;
        if (SUCCEEDED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &direct)) &&
            SUCCEEDED(direct->Initialize(stream, WICDecodeMetadataCacheOnDemand))) {
            *decoder = direct.p;  // it holds the stream
            direct.p = nullptr;
            return S_OK;
        }
        if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return E_FAIL;
    }
    return factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, decoder);
}

// The GDI+ way, for a thread without COM: straight ARGB read out of the decoded image.
Gdiplus::Bitmap* DecodedCopy(Gdiplus::Bitmap& source) {
    UINT w = source.GetWidth(), h = source.GetHeight();
    if (source.GetLastStatus() != Gdiplus::Ok) return nullptr;
    return PremultipliedBitmap(w, h, [&](BYTE* pixels, UINT stride) {
        Gdiplus::Rect all(0, 0, static_cast<INT>(w), static_cast<INT>(h));
        Gdiplus::BitmapData data = {};
        data.Width = w;
        data.Height = h;
        data.Stride = static_cast<INT>(stride);
        data.PixelFormat = PixelFormat32bppARGB;
        data.Scan0 = pixels;
        if (source.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                            PixelFormat32bppARGB, &data) != Gdiplus::Ok)
            return false;
        source.UnlockBits(&data);
        return true;
    });
}

}  // namespace

Gdiplus::Image* MRender::LoadImageFromFile(CString path) {
    if (path.IsEmpty()) return nullptr;
    Gdiplus::Image* preloaded = nullptr;
    if (ImagePreload::Take(path, preloaded)) return preloaded;
    return DecodeImageFile(path);
}

Gdiplus::Image* MRender::DecodeImageFile(const CString& path, IWICImagingFactory* factory) {
    if (path.IsEmpty()) return nullptr;
    if (Gdiplus::Bitmap* decoded = DecodeWithWic(factory, [&](IWICImagingFactory* f, IWICBitmapDecoder** decoder) {
            ComPtr<IWICStream> stream;
            HRESULT hr = f->CreateStream(&stream);
            if (SUCCEEDED(hr)) hr = stream->InitializeFromFilename(path.GetString(), GENERIC_READ);
            return SUCCEEDED(hr) ? OpenDecoder(f, stream.p, decoder) : hr;
        }))
        return decoded;
    Gdiplus::Bitmap file(path.GetString());
    return DecodedCopy(file);
}

Gdiplus::Image* MRender::LoadImageFromIDResource(UINT id, CString type, HINSTANCE module) {
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), type.GetString());
    if (!resource) return nullptr;
    DWORD size = ::SizeofResource(module, resource);
    HGLOBAL loaded = ::LoadResource(module, resource);
    auto* data = static_cast<BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!data || size == 0) return nullptr;

    // A resource stays mapped as long as its module: the decoder can read it where it lies.
    if (Gdiplus::Bitmap* decoded = DecodeWithWic(nullptr, [&](IWICImagingFactory* f, IWICBitmapDecoder** decoder) {
            ComPtr<IWICStream> stream;
            HRESULT hr = f->CreateStream(&stream);
            if (SUCCEEDED(hr)) hr = stream->InitializeFromMemory(data, size);
            return SUCCEEDED(hr) ? OpenDecoder(f, stream.p, decoder) : hr;
        }))
        return decoded;

    HGLOBAL block = ::GlobalAlloc(GMEM_FIXED, size);
    if (!block) return nullptr;
    memcpy(block, data, size);  // GMEM_FIXED: the handle is the pointer
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(block, FALSE, &stream))) {
        ::GlobalFree(block);
        return nullptr;
    }
    Gdiplus::Bitmap* result = nullptr;
    {
        Gdiplus::Bitmap decoded(stream);
        result = DecodedCopy(decoded);  // independent of the stream, so the block can go at once
    }
    stream->Release();
    ::GlobalFree(block);
    return result;
}

HICON MRender::LoadIconFromFile(CString path) {
    // The system may rewrite the path it is given: pass a private writable copy.
    std::vector<wchar_t> buffer(path.str().begin(), path.str().end());
    buffer.resize(buffer.size() + MAX_PATH, L'\0');
    WORD index = 0;
    return ::ExtractAssociatedIconW(nullptr, buffer.data(), &index);
}

namespace {
// Nothing set on `g` that GDI would not do the same way: no transform, clip, page scale or
// compositing mode of its own (the device context's clip applies to both).
bool DrawsAsGdiWould(Gdiplus::Graphics& g) {
    if (g.GetCompositingMode() != Gdiplus::CompositingModeSourceOver) return false;
    const Gdiplus::Unit unit = g.GetPageUnit();
    if ((unit != Gdiplus::UnitPixel && unit != Gdiplus::UnitDisplay) || g.GetPageScale() != 1.0f) return false;
    Gdiplus::Matrix transform;
    if (g.GetTransform(&transform) != Gdiplus::Ok || !transform.IsIdentity()) return false;
    Gdiplus::Region clip;
    return g.GetClip(&clip) == Gdiplus::Ok && clip.IsInfinite(&g);
}
}  // namespace

BOOL MRender::BlendAtOwnSize(Gdiplus::Graphics& g, Gdiplus::Image* image, int dx, int dy, int sx, int sy, int w,
                             int h) {
    auto* dib = dynamic_cast<DibImage*>(image);
    if (!dib || w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx > dib->PixelWidth() - w || sy > dib->PixelHeight() - h)
        return FALSE;
    AlphaBlendFn blend = GetAlphaBlend();
    HDC source = dib->MemoryDC();
    if (!blend || !source || !DrawsAsGdiWould(g)) return FALSE;
    HDC target = g.GetHDC();
    if (!target) return FALSE;
    // A device context whose coordinates are moved or scaled (a scrolled panel's) is left to
    // GDI+, which maps them its own way.
    POINT viewport = {}, window = {};
    if (::GetMapMode(target) != MM_TEXT || ::GetGraphicsMode(target) != GM_COMPATIBLE ||
        !::GetViewportOrgEx(target, &viewport) || !::GetWindowOrgEx(target, &window) || viewport.x || viewport.y ||
        window.x || window.y) {
        g.ReleaseHDC(target);
        return FALSE;
    }
    const BLENDFUNCTION premultiplied = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const BOOL blended = blend(target, dx, dy, w, h, source, sx, sy, w, h, premultiplied);
    g.ReleaseHDC(target);
    return blended;
}

void MRender::DrawImageRect(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::Rect& dst, int sx, int sy,
                            int sw, int sh) {
    if (!image) return;
    if (dst.Width == sw && dst.Height == sh && BlendAtOwnSize(g, image, dst.X, dst.Y, sx, sy, sw, sh)) return;
    g.DrawImage(image, dst, sx, sy, sw, sh, Gdiplus::UnitPixel);
}

namespace {
// Draws one part of a frame; parts with no area are skipped. A stretched part starts a
// hundredth of a pixel early: Wine's GDI+ otherwise loses the first row or column of some
// stretches (its first sample lands a rounding error outside the source rectangle). The
// overlap changes no pixel where GDI+ samples exactly.
void DrawPart(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::ImageAttributes& attributes, int dx, int dy,
              int dw, int dh, int sx, int sy, int sw, int sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // A part at its own size samples no neighbour, so the mirrored edges change nothing there.
    if (dw == sw && dh == sh && MRender::BlendAtOwnSize(g, image, dx, dy, sx, sy, sw, sh)) return;
    const float ex = dw != sw ? 0.01f : 0.0f, ey = dh != sh ? 0.01f : 0.0f;
    Gdiplus::RectF dst(static_cast<float>(dx) - ex, static_cast<float>(dy) - ey, static_cast<float>(dw) + ex,
                       static_cast<float>(dh) + ey);
    g.DrawImage(image, dst, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sw),
                static_cast<float>(sh), Gdiplus::UnitPixel, &attributes);
}
}  // namespace

void MRender::DrawImageFrame(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx, int sy, int sw,
                             int sh, int border) {
    DrawImageFrameMID(g, image, dst, sx, sy, sw, sh, border, border, border, border);
}

void MRender::DrawImageFrameMID(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx, int sy, int sw,
                                int sh, int l, int t, int r, int bo) {
    if (!image) return;
    // Mirrored edges keep a stretched part from sampling its neighbour's pixels.
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    const int L = dst.left, T = dst.top, R = dst.right, B = dst.bottom;
    // Pixel centres at half coordinates: a part drawn at its own size maps pixel to pixel.
    Gdiplus::PixelOffsetMode oldOffset = g.GetPixelOffsetMode();
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    DrawPart(g, image, attributes, L, T, l, t, sx, sy, l, t);
    DrawPart(g, image, attributes, L, T + t, l, B - T - t - bo, sx, sy + t, l, sh - t - bo);
    DrawPart(g, image, attributes, L, B - bo, l, bo, sx, sy + sh - bo, l, bo);
    DrawPart(g, image, attributes, L + l, T, R - L - l - r, t, sx + l, sy, sw - l - r, t);
    DrawPart(g, image, attributes, R - r, T, r, t, sx + sw - r, sy, r, t);
    DrawPart(g, image, attributes, R - r, T + t, r, B - T - t - bo, sx + sw - r, sy + t, r, sh - t - bo);
    DrawPart(g, image, attributes, R - r, B - bo, r, bo, sx + sw - r, sy + sh - bo, r, bo);
    DrawPart(g, image, attributes, L + l, B - bo, R - L - l - r, bo, sx + l, sy + sh - bo, sw - l - r, bo);
    DrawPart(g, image, attributes, L + l, T + t, R - L - l - r, B - T - t - bo, sx + l, sy + t, sw - l - r,
             sh - t - bo);
    g.SetPixelOffsetMode(oldOffset);
}

}  // namespace QxUI
