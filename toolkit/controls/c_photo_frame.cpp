/*
 * Shows a photo fitted into the control, optionally framed by an overlay strip, and reacts to the
 * mouse like a push button through PushButton. Both images are owned here and are replaced through
 * ReplaceOwnedImage. Each setter repaints at once, and DrawControl copies the current alignment
 * into m_fit before painting the four looks.
 */
#include "toolkit/controls/c_photo_frame.h"

#include "toolkit/controls/button_press.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/look_strip.h"

namespace QxUI {

QXUI_REGISTER_CONTROL(L"CPhotoFrame", [](MObject* p, UINT id, CRect r, const wchar_t*, int a, int b) -> MControl* {
    return new CPhotoFrame(p, id, r, a, b);
});

namespace {
// The strip has four looks: normal, hover, pressed and a fourth that never carries the overlay.
constexpr int kLooks = 4;
// The overlay's nine-part corners are drawn 12 px wide.
constexpr int kOverlayBorder = 12;
}  // namespace

CPhotoFrame::CPhotoFrame(MObject* parent, UINT id, CRect rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, TRUE),
      m_photo(nullptr),
      m_photoWidth(0),
      m_photoHeight(0),
      m_look(0) {}

CPhotoFrame::~CPhotoFrame() {
    // m_image belongs to the base class but holds the overlay taken by TakeOverlay, so it is freed
    // here too.
    delete m_photo;
    delete m_image;
}

BOOL CPhotoFrame::SetPhotoFrame(const wchar_t* file, int count) {
    // A count of zero or less loads nothing and hands ReplaceOwnedImage a null image. The control
    // repaints whether or not the replacement succeeds.
    BOOL ok = ReplaceOwnedImage(m_photo, count > 0 ? LoadSkinImage(file) : nullptr, count, m_photoWidth, m_photoHeight);
    UpdateControl(TRUE);
    return ok;
}

BOOL CPhotoFrame::SetPhotoFrame(UINT resId, CString type, int count) {
    BOOL ok = ReplaceOwnedImage(m_photo, count > 0 ? LoadApplicationImage(resId, type) : nullptr, count, m_photoWidth,
                                m_photoHeight);
    UpdateControl(TRUE);
    return ok;
}

BOOL CPhotoFrame::TakeOverlay(Gdiplus::Image* image, int count) {
    BOOL ok = ReplaceOwnedImage(m_image, image, count, m_stateWidth, m_stateHeight);
    // The state count changes only when the overlay was taken, so a failed load keeps the old
    // count.
    if (ok) m_stateCount = count;
    UpdateControl(TRUE);
    return ok;
}

BOOL CPhotoFrame::SetImage(const wchar_t* file, int count) {
    return TakeOverlay(count > 0 ? LoadSkinImage(file) : nullptr, count);
}

BOOL CPhotoFrame::SetImage(UINT resId, CString type, int count) {
    return TakeOverlay(count > 0 ? LoadApplicationImage(resId, type) : nullptr, count);
}

BOOL CPhotoFrame::SetShowMode(enumShowMode mode, int border) {
    // When SetFitMode refuses the mode, nothing is repainted and 0 is returned.
    if (!SetFitMode(m_fit, mode, border)) return 0;
    UpdateControl(TRUE);
    return 1;
}

BOOL CPhotoFrame::SetShowModeMID(int left, int top, int right, int bottom) {
    SetFitBorders(m_fit, left, top, right, bottom);
    UpdateControl(TRUE);
    return 1;
}

BOOL CPhotoFrame::OnControlMouseMove(UINT, CPoint point) {
    // Any button held down on the frame (the right one too) keeps its look until released.
    if (!m_enabled || m_pressedInside) return 0;
    return PushButton::ShowLook(*this, m_look, PushButton::HoverLook(*this, point));
}

// All press handling, including the look change, is left to PushButton.
BOOL CPhotoFrame::OnControlLButtonDown(UINT, CPoint point) { return PushButton::OnLButtonDown(*this, m_look, point); }

BOOL CPhotoFrame::OnControlLButtonUp(UINT, CPoint point) {
    if (!m_enabled) return 0;
    PushButton::OnLButtonUp(*this, m_look, point);
    return 1;  // every release of an enabled frame is taken, clicked or not
}

void CPhotoFrame::DrawControl(HDC& hdc, CRect) {
    // The alignment is copied into m_fit on every draw, so changes to m_hAlign or m_vAlign show on
    // the next paint.
    m_fit.hAlign = m_hAlign;
    m_fit.vAlign = m_vAlign;
    // Every look starts with the photo; with an overlay the first three carry its frame. Without
    // one, all looks show the photo alone.
    PaintLookStrip(*this, hdc, kLooks, m_look, [&](HDC dc, int look, const CRect& frame) {
        Gdiplus::Graphics g(dc);
        // The photo is always drawn as its state 0, whatever the look.
        DrawPictureFitted(g, m_photo, m_photoWidth, m_photoHeight, 0, frame, m_fit);
        // The overlay always uses its state 1 with a 12 px border, and only for looks 0 to 2.
        if (m_image && look < 3) DrawImageStateFrame(g, m_image, m_stateWidth, m_stateHeight, 1, frame, kOverlayBorder);
    });
}

}  // namespace QxUI
