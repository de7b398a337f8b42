// The paint cycle (the background layer, the controls, the caret and the overlay) and repaint requests.
#include "toolkit/core/control_snapshot.h"
#include "toolkit/core/gdi_handles.h"
#include "toolkit/core/m_control.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/step_trace.h"

#include <cstring>
#include <optional>

namespace QxUI {

namespace {
COLORREF ToColorRef(Gdiplus::ARGB c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// One WM_PAINT: BeginPaint on construction, EndPaint on destruction.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : m_hwnd(hwnd) { m_hdc = ::BeginPaint(hwnd, &m_ps); }
    ~PaintScope() { ::EndPaint(m_hwnd, &m_ps); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Get() const { return m_hdc; }
    CRect Area() const { return CRect(m_ps.rcPaint); }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps = {};
    HDC m_hdc;
};
}  // namespace

BOOL PaintManager::LoadBKImage(CString file) { return m_background.Load(Manager::GetSkinDirectory() + file); }

BOOL PaintManager::LoadBKImage(UINT resId, CString type) {
    return m_background.Load(resId, type, Manager::m_hInstance);
}

void PaintManager::SetBackMode(enumBackMode mode, int value) { m_background.SetMode(mode, value); }

void PaintManager::SetBackColor(Gdiplus::Color inner, Gdiplus::Color border) {
    m_background.SetColors(inner.GetValue(), border.GetValue());
}

BOOL PaintManager::PaintToSurface(OffScreenSurface& surface, const CRect& dirty) {
    CRect client;
    GetClientRect(client);
    return ComposeInto(surface, client, m_layered ? client : dirty);
}

BOOL PaintManager::ComposeInto(OffScreenSurface& surface, const CRect& client, const CRect& area) {
    if (client.IsRectEmpty()) return FALSE;
    if (!surface.Resize(m_hDcPaint, client.Width(), client.Height())) return FALSE;
    CRect paint;
    if (!paint.IntersectRect(area, client)) return FALSE;

    HDC hdc = surface.GetDC();
    DispatchScope dispatch(*this);  // also when called from outside the window's messages
    {
        ScopedDCState state(hdc);
        // Only the dirty rectangle is touched: controls outside it are skipped, drawing inside
        // is clipped to it. The background's copy clears it first, transparent where it is.
        ::IntersectClipRect(hdc, paint.left, paint.top, paint.right, paint.bottom);
        m_background.Draw(hdc, client, paint);
        for (MControl* c : ControlSnapshot(m_areas)) c->Draw(hdc, paint);
        for (MControl* c : ControlSnapshot(m_controls)) c->Draw(hdc, paint);
        DrawCaret(hdc, paint);
        ::GdiFlush();
        if (m_layered) surface.FixGdiAlpha(paint);
        if (m_overlayAlpha > 10 && !m_overlayText.IsEmpty()) DrawOverlay(hdc);
    }
    ::GdiFlush();
    return TRUE;
}

BOOL PaintManager::PresentWholeAt(POINT origin) {
    if (!IsLive() || !m_layered) return FALSE;
    CRect client;
    GetClientRect(client);
    if (!ComposeInto(m_frame, client, client)) return FALSE;
    TraceStep("paint.composed");
    m_layeredShown = PresentLayered(m_hDcPaint, m_frame, nullptr, &origin);
    return m_layeredShown;
}

bool PaintManager::HoldsCurrentPicture() {
    if (!IsLive() || !m_layered || !m_layeredShown) return false;
    CRect client;
    GetClientRect(client);
    if (m_frame.Width() != client.Width() || m_frame.Height() != client.Height()) return false;
    if (!ComposeInto(m_check, client, client)) return false;
    TraceStep("paint.checked");
    const size_t bytes = static_cast<size_t>(client.Width()) * client.Height() * 4;
    return std::memcmp(m_check.GetBits(), m_frame.GetBits(), bytes) == 0;
}

BOOL PaintManager::PresentLayered(HDC windowDC, const OffScreenSurface& surface, const CRect* dirty,
                                  const POINT* moveTo) {
    LONG ex = ::GetWindowLongW(m_hWndPaint, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) ::SetWindowLongW(m_hWndPaint, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SIZE size = {surface.Width(), surface.Height()};
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info = {};
    info.cbSize = sizeof info;
    info.hdcDst = windowDC;
    POINT destination = moveTo ? *moveTo : POINT{0, 0};
    if (moveTo) info.pptDst = &destination;
    info.psize = &size;
    info.hdcSrc = surface.GetDC();
    info.pptSrc = &origin;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    // The window keeps the picture it was given; only the part that changed is handed over.
    RECT changed;
    if (dirty) {
        changed = *dirty;
        info.prcDirty = &changed;
    }
    return ::UpdateLayeredWindowIndirect(m_hWndPaint, &info);
}

LRESULT PaintManager::OnPaint() {
    if (!IsLive()) return 0;
    if (::IsIconic(m_hWndPaint)) {
        // Nothing to draw, but the update region must be validated or WM_PAINT never stops.
        ::ValidateRect(m_hWndPaint, nullptr);
        return 1;
    }
    // A layered window asks for its update rectangle, not the paint structure's: for a window
    // that shows what UpdateLayeredWindow gave it, Wine clips that one to almost nothing. Any
    // other window takes the paint structure's and spares the window server one request.
    RECT update = {};
    if (m_layered && !::GetUpdateRect(m_hWndPaint, &update, FALSE)) return 0;
    TraceStep("paint.begin", reinterpret_cast<LONG_PTR>(m_hWndPaint));
    // A layered window with a DC of its own draws nothing into a paint DC: the update region is
    // simply validated, as BeginPaint would at the start, which spares the window server the
    // paint DC's clipping and the caret's hiding and showing (four requests of a hover's eleven).
    std::optional<PaintScope> paint;
    if (m_layered && m_hDcPaint) {
        ::ValidateRect(m_hWndPaint, nullptr);
    } else {
        paint.emplace(m_hWndPaint);
    }
    CRect client;
    GetClientRect(client);
    CRect dirty;
    if (!dirty.IntersectRect(m_layered ? CRect(update) : paint->Area(), client)) return 1;
    // The frame buffer holds the last frame between paints, so a paint composes only what
    // changed. A layered window shows nothing of its own: until its whole frame has been handed
    // over at this size, everything is composed and pushed.
    const bool sameSize = m_frame.Width() == client.Width() && m_frame.Height() == client.Height();
    const bool partial = !m_layered || (m_layeredShown && sameSize);
    const CRect area = partial ? dirty : client;
    TraceStep("paint.area", static_cast<long long>(area.Width()) * area.Height());
    if (!ComposeInto(m_frame, client, area)) return 1;
    TraceStep("paint.composed");
    if (m_layered) {
        m_layeredShown = PresentLayered(paint ? paint->Get() : m_hDcPaint, m_frame, partial ? &area : nullptr);
    } else {
        ::BitBlt(paint->Get(), area.left, area.top, area.Width(), area.Height(), m_frame.GetDC(), area.left, area.top,
                 SRCCOPY);
    }
    TraceStep("paint.presented");
    // No pause after the paint: WM_PAINT comes only once the queue is empty, so input is never
    // kept waiting behind it, and a burst of changes is one paint.
    return 1;
}

void PaintManager::DrawOverlay(HDC hdc) {
    const int A = m_overlayAlpha;
    CRect r(m_overlayRect);
    Gdiplus::Graphics g(hdc);
    Gdiplus::SolidBrush frame(Gdiplus::Color(static_cast<BYTE>(A), 0xE6, 0xE6, 0xE6));
    g.FillRectangle(&frame, r.left, r.top, r.Width(), r.Height());
    Gdiplus::SolidBrush inner(Gdiplus::Color(static_cast<BYTE>(A), 0xFE, 0xFE, 0xFE));
    g.FillRectangle(&inner, r.left + 2, r.top + 2, r.Width() - 4, r.Height() - 4);

    Gdiplus::FontFamily* family = FindTempFont(m_overlayFont);
    if (family) {
        Gdiplus::Font font(family, 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        Gdiplus::SolidBrush text(Gdiplus::Color(static_cast<BYTE>(A), 0x05, 0x05, 0x05));
        Gdiplus::StringFormat format;
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        if (m_progressShown <= 0) {
            format.SetAlignment(Gdiplus::StringAlignmentNear);
            Gdiplus::RectF box(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), 190, 50);
            g.DrawString(m_overlayText, m_overlayText.GetLength(), &font, box, &format, &text);
        } else {
            format.SetAlignment(Gdiplus::StringAlignmentCenter);
            Gdiplus::RectF box(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5),
                               static_cast<float>(r.Width() - 10), 30);
            g.DrawString(m_overlayText, m_overlayText.GetLength(), &font, box, &format, &text);
        }
    }
    if (m_progressShown > 0) {
        Gdiplus::Pen line(Gdiplus::Color(0xC8, 0xC8, 0xC8, 0xC8), 1);
        g.DrawLine(&line, static_cast<INT>(r.left + 10), static_cast<INT>(r.bottom - 15), static_cast<INT>(r.right - 20),
                   static_cast<INT>(r.bottom - 15));
        Gdiplus::SolidBrush bar(Gdiplus::Color(0xFE, 0xFF, 0xE1, 0x00));
        g.FillRectangle(&bar, static_cast<INT>(r.left + 10), static_cast<INT>(r.bottom - 16),
                        m_progressShown * (r.Width() - 20) / 100, 3);
    }
}

LRESULT PaintManager::OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control) {
    if (!control) return 0;
    COLORREF colour = ToColorRef(m_background.GetInnerColor());
    CRect repaint = rect;
    if (invalidateCache) {
        control->SetUpdate(FALSE, colour);
        // A control re-rendering its cache starts from what the frame buffer holds under its
        // whole rectangle; outside `rect` that is still its own earlier drawing unless that part
        // is repainted first. So a dropped cache always repaints the whole control.
        repaint.UnionRect(CRect(rect), control->GetRect());
    }
    if (m_initialised) {
        // Controls painted after this one that overlap the rectangle are drawn over it: their
        // caches are stale too. The scan runs over areas, then controls.
        const CRect touched = repaint;
        bool passed = false;
        auto scan = [&](std::vector<MControl*>& list) {
            for (MControl* c : list) {
                if (c == control) {
                    passed = true;
                    continue;
                }
                if (passed && c->IsVisible() && c->GetRect().Intersects(touched)) {
                    CRect grown;
                    grown.UnionRect(repaint, c->GetRect());
                    repaint = grown;
                    c->SetUpdate(FALSE, colour);
                }
            }
        };
        scan(m_areas);
        scan(m_controls);
    }
    InvalidateRect(repaint, FALSE);
    return 0;
}

}  // namespace QxUI
