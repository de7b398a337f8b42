/*
 * Implements the skin push button shared by MButton and IconTitleButton. The four looks are
 * painted into one strip, and the enable, move and press handlers are passed to the PushButton
 * helpers together with m_look, which those helpers set. Every setter ends with
 * UpdateControl(TRUE), so a change is redrawn at once.
 */
#include "toolkit/controls/skin_push_button.h"

#include "toolkit/controls/button_press.h"
#include "toolkit/core/look_strip.h"

namespace QxUI {

SkinPushButton::SkinPushButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible,
                               BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, TRUE), m_look(0), m_frameSize(8) {
    m_hAlign = 1;
}

void SkinPushButton::DrawControl(HDC& hdc, CRect) {
    // Four frames are painted, one per look, each through the subclass's DrawLook; m_look chooses
    // the frame that is currently shown.
    PaintLookStrip(*this, hdc, 4, m_look, [this](HDC dc, int i, const CRect& frame) { DrawLook(dc, i, frame); });
}

// Enabling and the mouse handlers below all go through PushButton with the same m_look, so the
// look they choose is the frame DrawControl shows next.
void SkinPushButton::SetControlEnabled(BOOL enabled) { PushButton::SetEnabled(*this, m_look, enabled); }

BOOL SkinPushButton::OnControlMouseMove(UINT, CPoint point) { return PushButton::OnMouseMove(*this, m_look, point); }

BOOL SkinPushButton::OnControlLButtonDown(UINT, CPoint point) {
    return PushButton::OnLButtonDown(*this, m_look, point);
}

BOOL SkinPushButton::OnControlLButtonUp(UINT, CPoint point) { return PushButton::OnLButtonUp(*this, m_look, point); }

BOOL SkinPushButton::SetIconImage(const wchar_t* file, int count) {
    BOOL loaded = m_icon.Load(file, count);
    UpdateControl(TRUE);  // a failed load drops the old icon too
    return loaded;
}

void SkinPushButton::SetFrameSize(int size) {
    // Neither setter checks its value; the redraw simply uses the new frame size or title box.
    m_frameSize = size;
    UpdateControl(TRUE);
}

void SkinPushButton::SetTextRect(CRect rect) {
    m_textRect = rect;
    UpdateControl(TRUE);
}

}  // namespace QxUI
