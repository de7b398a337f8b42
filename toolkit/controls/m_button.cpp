/*
 * The basic skinned push button: each look paints skin state `index` as a nine-part frame and the
 * title centred over it, with the press handling inherited from SkinPushButton.
 */
#include "toolkit/controls/m_button.h"

#include "toolkit/controls/button_layout.h"
#include "toolkit/controls/button_press.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/look_strip.h"

namespace QxUI {

QXUI_REGISTER_CONTROL(L"MButton", [](MObject* p, UINT id, CRect r, const wchar_t* t, int a, int b) -> MControl* {
    return new MButton(p, id, r, t, a, b);
});

MButton::MButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible, BOOL enabled)
    : SkinPushButton(parent, id, rect, title, visible, enabled) {}

void MButton::DrawSkinFrame(Gdiplus::Graphics& g, int index, const CRect& frame, int border) {
    DrawImageStateFrame(g, m_image, m_stateWidth, m_stateHeight, index, frame, border);
}

CRect MButton::TitleBox(int index, const CRect& frame) const {
    CRect box(frame);
    // A set text rectangle is taken relative to a frame's left edge, so only its x is moved into
    // the frame.
    if (!m_textRect.IsRectEmpty()) {
        box = m_textRect;
        box.OffsetRect(frame.left, 0);
    }
    // The pressed look gets the box shifted, giving the title a pushed-in offset.
    return ShiftedWhenPressed(box, index == LOOK_PRESSED);
}

void MButton::DrawLook(HDC dc, int index, const CRect& frame) {
    Gdiplus::Graphics g(dc);
    DrawSkinFrame(g, index, frame, m_frameSize);
    // Centred whatever the alignment members say.
    DrawButtonText(*this, g, m_title, TitleBox(index, frame), index == LOOK_DISABLED ? 0xFF808080 : m_textColor, {});
}

}  // namespace QxUI
