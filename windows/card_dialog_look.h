#pragma once
// The look the program's light 850 x 475 dialogs share (the macro editor, the rules dialog): the
// card background with its close button, controls placed from a table, and the dark-text
// buttons and grey headings drawn on the card.
#include <span>
#include <string>

#include "toolkit/core/m_dialog.h"

namespace QxUI {
class MText;
class NewButton;
}  // namespace QxUI

namespace qx {

constexpr int kCardWidth = 850;
constexpr int kCardHeight = 475;
constexpr DWORD kCardStyle = 0x96000000;  // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
constexpr int kCardCornerDiameter = 30;
constexpr Gdiplus::ARGB kCardDarkText = 0xFF333333;
constexpr Gdiplus::ARGB kCardHeadingText = 0xFFA0A0A0;

// Where a control sits in a client area; right and left count from the right edge when negative.
struct CardPlacement {
    UINT id;
    int left, top, right, bottom;
};

// The card's background picture (an area) and its close button.
void AddCardFrame(QxUI::MDialog& dialog, UINT backgroundId, UINT closeId);
// The background over the whole client, the close button in the top right corner, and every
// placement of the table. Controls not made (yet) are passed over: WM_SIZE comes during creation.
void PlaceCardControls(QxUI::MDialog& dialog, QxUI::CRect client, UINT backgroundId, UINT closeId,
                       std::span<const CardPlacement> placements);
// A button in the card's look, with an icon left of its title when icon is given.
void SetUpCardButton(QxUI::NewButton* button, const wchar_t* icon);
void SetUpCardText(QxUI::MText* text, Gdiplus::ARGB colour, bool centred);
// The text of the card's edit field id (what is typed while it is open); empty without one.
std::wstring CardFieldText(QxUI::MDialog& dialog, UINT id);

}  // namespace qx
