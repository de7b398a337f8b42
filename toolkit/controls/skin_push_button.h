#pragma once
#include "toolkit/controls/button_text.h"
#include "toolkit/core/m_control_font.h"

namespace QxUI {

// What MButton and IconTitleButton share: a push button whose four looks (normal, hover,
// pressed, disabled) are drawn once into its look strip, with a nine-part skin frame, an icon
// strip and a title box. Reports press (1) and click (2) to its owner. The two differ only in
// what a look draws, so that is all a subclass gives.
class QXUI_API SkinPushButton : public MControlFont {
public:
    void DrawControl(HDC& hdc, CRect paint) override;
    void SetControlEnabled(BOOL enabled) override;
    BOOL OnControlMouseMove(UINT flags, CPoint point) override;
    BOOL OnControlLButtonDown(UINT flags, CPoint point) override;
    BOOL OnControlLButtonUp(UINT flags, CPoint point) override;

    // Icon strip from the skin directory, owned; FALSE when the file does not load (the last
    // icon and its frame width stay).
    BOOL SetIconImage(const wchar_t* file, int count);
    void SetFrameSize(int size);
    // Box of the title inside each frame; an empty rectangle means the whole frame.
    void SetTextRect(CRect rect);

protected:
    SkinPushButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible, BOOL enabled);
    // Draws look `index` into its `frame` of the strip.
    virtual void DrawLook(HDC dc, int index, const CRect& frame) = 0;

    int m_look;
    int m_frameSize;
    ButtonImage m_icon;
    CRect m_textRect;
};

}  // namespace QxUI
