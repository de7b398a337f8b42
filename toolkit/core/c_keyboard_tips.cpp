/*
 * Implements the keyboard tip, a balloon that shows a title and a line of text near an anchor
 * point. SetAirBladderMsg stores the message, switches to hover type and above mode, then AutoFit
 * places the window with PlaceKeyTip and paints it right away. Timers and loss of focus go to the
 * shared balloon handlers.
 */
#include "toolkit/core/c_keyboard_tips.h"
#include "toolkit/core/step_trace.h"

#include "toolkit/core/air_bladder_geometry.h"
#include "toolkit/core/m_render.h"

namespace QxUI {

// Until the first message arrives the tip is centred and placed below; SetAirBladderMsg replaces
// both.
CKeyboardTips::CKeyboardTips() : m_anchor{0, 0}, m_type(AIRBLADDER_CENTER), m_mode(AIRBLADDER_MODE_BELOW) {
    m_format.SetAlignment(Gdiplus::StringAlignmentCenter);
    m_format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // Each string stays on one line centred in its box, and trailing spaces count when it is
    // measured.
    m_format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
}

CKeyboardTips::~CKeyboardTips() { DetachAndDestroy(); }

BOOL CKeyboardTips::OnInitDialog() {
    LoadTempFont();
    return TRUE;
}

BOOL CKeyboardTips::SetAirBladderMsg(const wchar_t* title, const wchar_t* note, const wchar_t* text, POINT anchor) {
    // A null string rejects the whole message and leaves the previous one in place.
    if (!title || !note || !text) return FALSE;
    // The same message at the same anchor returns TRUE without moving or repainting the window.
    if (m_title == title && m_note == note && m_text == text && m_anchor.x == anchor.x && m_anchor.y == anchor.y)
        return TRUE;
    m_title = title;
    m_note = note;
    m_text = text;
    m_anchor = anchor;
    m_type = AIRBLADDER_HOVER;
    m_mode = AIRBLADDER_MODE_ABOVE;
    AutoFit();
    return TRUE;
}

void CKeyboardTips::AutoFit() {
    // An empty title leaves the window where it is; OnPaint draws nothing for it either.
    if (m_title.IsEmpty()) return;
    CRect rect = PlaceKeyTip(m_anchor);
    MoveWindow(&rect, TRUE);
    OnPaint();
}

BOOL CKeyboardTips::OnPaint() {
    // The bubble itself comes from PaintBubble with the fixed border and alpha; the lambda only
    // adds the text.
    return PaintBubble(kFrameBorder, kConstantAlpha, [this](Gdiplus::Graphics& g, int w, int) {
        if (m_title.IsEmpty()) return;
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        const Gdiplus::FontFamily* family = TextFamily();
        Gdiplus::Font titleFont(family, 16.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::Font textFont(family, 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::SolidBrush titleBrush{Gdiplus::Color(kTitleColour)};
        Gdiplus::SolidBrush textBrush{Gdiplus::Color(kTextColour)};
        // Both boxes are inset 10 pixels on each side. For a width of 200 they are 180 wide, the
        // title at y 30 and the text at y 50, 20 pixels high each.
        float inner = static_cast<float>(w - 20);
        g.DrawString(m_title.GetString(), -1, &titleFont, Gdiplus::RectF(10, 30, inner, 20), &m_format, &titleBrush);
        g.DrawString(m_text.GetString(), -1, &textFont, Gdiplus::RectF(10, 50, inner, 20), &m_format, &textBrush);
    });
}

// Timer 10 is started by nobody but still hides the tip, like the balloon's.
void CKeyboardTips::OnTimer(UINT id) { OnBubbleTimer(id); }

BOOL CKeyboardTips::OnKillFocus(MWindow*) {
    TraceStep("tip.killfocus");
    // Only sticky mode is passed to the balloon handler as its flag.
    OnBubbleKillFocus(m_mode == AIRBLADDER_MODE_STICKY);
    return 0;
}

}  // namespace QxUI
