#pragma once
#include "toolkit/controls/skin_push_button.h"

namespace QxUI {

// What NewButton and ProfileButton share: a push button with a nine-part skin, an icon beside
// its title and one text colour per look (normal is the control's text colour). They differ
// only in where icon and title go (DrawLook) and in the cursor.
class QXUI_API IconTitleButton : public SkinPushButton {
public:
    BOOL OnControlMouseMove(UINT flags, CPoint point) override;
    void SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                            Gdiplus::Color disabled);

protected:
    IconTitleButton(MObject* parent, UINT id, CRect rect, const wchar_t* title, BOOL visible, BOOL enabled,
                    Gdiplus::ARGB normal, const LookColours& colours, bool handCursor);
    Gdiplus::ARGB LookColor(int index) const { return m_colours.Of(index, m_textColor); }

    LookColours m_colours;

private:
    bool m_handCursor;
};

}  // namespace QxUI
