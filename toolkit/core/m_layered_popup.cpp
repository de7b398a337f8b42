/*
 * Base for layered popups. It loads a back image from the skin directory or from a resource, and
 * optionally an embedded font. Painting goes through an off-screen surface: PaintBubble sizes and
 * clears the surface to the client area, draws the back image as a frame, lets the caller draw its
 * content, then pushes the result with UpdateLayeredWindow using per-pixel alpha. The hide timer
 * and focus loss both hide the window.
 */
#include "toolkit/core/m_layered_popup.h"

#include "toolkit/core/gdi_handles.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"

namespace QxUI {

namespace {
// Id of the "ttf" resource that LoadTempFont looks up in the toolkit module.
constexpr UINT kEmbeddedFontId = 106;
}

// No back image exists until LoadBKImage succeeds.
MLayeredPopup::MLayeredPopup()
    : MRoutedWindow(kRouteFocus),
      m_backImage(nullptr), m_backWidth(0), m_backHeight(0), m_backMode(BACK_MODE_FRAME), m_backValue(18) {}

// The window goes first: a message arriving during destruction must not reach freed images.
MLayeredPopup::~MLayeredPopup() {
    DetachAndDestroy();
    delete m_backImage;
}

void MLayeredPopup::OnDestroyMessage(HWND) { PostNcDestroy(); }

BOOL MLayeredPopup::OnSize(UINT type, int, int) {
    // A minimised window keeps its region; a maximised one gets square corners, and any other size
    // gets a corner diameter of 3.
    if (type != SIZE_MINIMIZED) SetupRegion(type == SIZE_MAXIMIZED ? 0 : 3);
    RECT client;
    // No erase is requested because each paint clears and refills the whole surface itself.
    if (GetClientRect(&client)) ::InvalidateRect(m_hWnd, &client, FALSE);
    return TRUE;
}

Gdiplus::Image* MLayeredPopup::LoadSkinImage(const CString& file, int* width, int* height) {
    Gdiplus::Image* image = MRender::LoadImageFromFile(Manager::GetSkinDirectory() + file);
    *width = image ? static_cast<int>(image->GetWidth()) : 0;
    *height = image ? static_cast<int>(image->GetHeight()) : 0;
    return image;
}

BOOL MLayeredPopup::LoadBKImage(CString file) {
    // The old image is freed first, so a failed load leaves the popup with no back image at all.
    delete m_backImage;
    m_backImage = LoadSkinImage(file, &m_backWidth, &m_backHeight);
    return m_backImage != nullptr;
}

BOOL MLayeredPopup::LoadBKImage(UINT resId, CString type) {
    delete m_backImage;
    m_backImage = MRender::LoadImageFromIDResource(resId, type, Manager::m_hInstance);
    m_backWidth = m_backImage ? static_cast<int>(m_backImage->GetWidth()) : 0;
    m_backHeight = m_backImage ? static_cast<int>(m_backImage->GetHeight()) : 0;
    return m_backImage != nullptr;
}

void MLayeredPopup::LoadTempFont() {
    // The font is loaded once. After a failed attempt the family stays null, so a later call tries
    // again.
    if (m_fontFamily) return;
    HINSTANCE module = Manager::GetToolkitModule();
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(kEmbeddedFontId), L"ttf");
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    DWORD size = resource ? ::SizeofResource(module, resource) : 0;
    // A missing or empty resource leaves TextFamily on the generic sans-serif family.
    if (!data || size == 0) return;
    auto collection = std::make_unique<Gdiplus::PrivateFontCollection>();
    if (collection->AddMemoryFont(data, static_cast<INT>(size)) != Gdiplus::Ok) return;
    if (collection->GetFamilyCount() <= 0) return;
    auto family = std::make_unique<Gdiplus::FontFamily>();
    INT found = 0;
    // Only the first family of the collection is used.
    if (collection->GetFamilies(1, family.get(), &found) != Gdiplus::Ok || found < 1) return;
    // The family refers into its collection: both are kept for the life of the window object.
    m_fontCollection = std::move(collection);
    m_fontFamily = std::move(family);
}

const Gdiplus::FontFamily* MLayeredPopup::TextFamily() const {
    return m_fontFamily ? m_fontFamily.get() : Gdiplus::FontFamily::GenericSansSerif();
}

BOOL MLayeredPopup::BeginLayeredFrame(int* width, int* height) {
    RECT client;
    if (!GetClientRect(&client)) return FALSE;
    *width = client.right - client.left;
    *height = client.bottom - client.top;
    // A zero-size client area paints and pushes nothing.
    if (*width <= 0 || *height <= 0) return FALSE;
    WindowDC screen(nullptr);
    if (!m_surface.Resize(screen, *width, *height)) return FALSE;
    // Each frame starts from a cleared surface rather than on top of the previous frame.
    m_surface.Clear(client);
    return TRUE;
}

BOOL MLayeredPopup::PaintBubble(int border, BYTE constantAlpha,
                                const std::function<void(Gdiplus::Graphics&, int w, int h)>& drawContent) {
    // A window that is not live or is minimised is reported as painted without calling BeginPaint.
    if (!IsLive() || IsIconic()) return TRUE;
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    int w = 0, h = 0;
    if (BeginLayeredFrame(&w, &h)) {
        {
            Gdiplus::Graphics g(m_surface.GetDC());
            if (m_backImage)
                MRender::DrawImageFrame(g, m_backImage, CRect(0, 0, w - 1, h - 1), 0, 0, m_backWidth, m_backHeight,
                                        border);
            drawContent(g, w, h);
        }
        PushLayeredFrame(constantAlpha);
    }
    ::EndPaint(m_hWnd, &ps);
    return TRUE;
}

BOOL MLayeredPopup::PushLayeredFrame(BYTE constantAlpha) {
    if (!IsLive() || !m_surface.IsValid()) return FALSE;
    // The surface is flushed before its DC is read for the push.
    OffScreenSurface::Flush();
    // UpdateLayeredWindow needs WS_EX_LAYERED, so the style is ensured on every push.
    ModifyExStyle(0, WS_EX_LAYERED);
    WindowDC screen(nullptr);
    SIZE size = {m_surface.Width(), m_surface.Height()};
    POINT source = {0, 0};
    // With AC_SRC_ALPHA the surface's own alpha is used per pixel, and constantAlpha then fades
    // the whole window; 255 leaves the per-pixel alpha as it is.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
    return ::UpdateLayeredWindow(m_hWnd, screen, nullptr, &size, m_surface.GetDC(), &source, 0, &blend, ULW_ALPHA);
}

void MLayeredPopup::OnBubbleTimer(UINT id) {
    // Timers with any other id are ignored here.
    if (id != kHideTimer) return;
    // The hide timer fires once, hiding the window if it is visible.
    KillTimer(kHideTimer);
    if (IsWindowVisible()) ShowWindow(SW_HIDE);
}

void MLayeredPopup::OnBubbleKillFocus(bool keepOnFocusLoss) {
    // With keepOnFocusLoss the window stays shown, but the pending hide timer is cancelled either
    // way.
    if (!keepOnFocusLoss) ShowWindow(SW_HIDE);
    KillTimer(kHideTimer);
}

}  // namespace QxUI
