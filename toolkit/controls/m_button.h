#pragma once
#include "toolkit/controls/skin_push_button.h"

namespace QxUI {

// Push button: state i of the skin image as a nine-part frame under a centred title, four looks
// (normal, hover, pressed, disabled). Reports press (1) and click (2) to its owner.
// MButton itself does not draw the icon that SetIconImage stores.
class QXUI_API MButton : public SkinPushButton {
public:
    MButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible, BOOL enabled);

protected:
    void DrawLook(HDC dc, int index, const CRect& frame) override;
    // The skin state `index` as a nine-part frame over `frame`.
    void DrawSkinFrame(Gdiplus::Graphics& g, int index, const CRect& frame, int border);
    // The title box of look `index`: the frame or the text rectangle moved into it.
    CRect TitleBox(int index, const CRect& frame) const;
};

}  // namespace QxUI
