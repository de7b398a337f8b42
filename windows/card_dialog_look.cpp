/*
 * Gives card-style dialogs a shared look. AddCardFrame creates the background picture and the
 * close button, and PlaceCardControls lays out controls against the client width. The SetUp
 * helpers style buttons and texts. AddCardFrame must run before PlaceCardControls, which only
 * moves controls the dialog already holds and skips any id it cannot find.
 */
#include "windows/card_dialog_look.h"

#include "toolkit/controls/c_image_button.h"
#include "toolkit/controls/m_edit.h"
#include "toolkit/controls/m_picture.h"
#include "toolkit/controls/m_text.h"
#include "toolkit/controls/new_button.h"

namespace qx {

void AddCardFrame(QxUI::MDialog& dialog, UINT backgroundId, UINT closeId) {
    using namespace QxUI;
    // Created with an empty rectangle; PlaceCardControls later gives it the whole client area.
    if (auto* back = dynamic_cast<MPicture*>(dialog.CreateArea(L"MPicture", backgroundId, CRect(), L"", 1, 1)))
        back->SetImage(L"img_macrobkg.png", 1);
    if (auto* close = dynamic_cast<CImageButton*>(dialog.CreateControl(L"CImageButton", closeId, CRect(), L"", 1, 1))) {
        close->SetImage(L"img_btn_macro_close.png", 4);
        close->SetTooltip(L"close window");
    }
}

void PlaceCardControls(QxUI::MDialog& dialog, QxUI::CRect client, UINT backgroundId, UINT closeId,
                       std::span<const CardPlacement> placements) {
    if (auto* back = dialog.GetControl(backgroundId)) back->SetRect(client);
    const int width = client.Width();
    auto place = [&](const CardPlacement& p) {
        QxUI::MControl* control = dialog.GetControl(p.id);
        if (!control) return;
        // A negative edge counts from the right: with a 400-wide client, -50 and -20 put the close
        // button between 350 and 380.
        const int left = p.left < 0 ? width + p.left : p.left;
        const int right = p.right < 0 ? width + p.right : p.right;
        control->SetRect(QxUI::CRect(left, p.top, right, p.bottom));
    };
    // The close button is placed before the caller's list, so a placement for closeId in that list
    // overrides it.
    place(CardPlacement{closeId, -50, 15, -20, 45});
    for (const CardPlacement& p : placements) place(p);
}

void SetUpCardButton(QxUI::NewButton* button, const wchar_t* icon) {
    // A null button, such as one from a failed cast, is ignored; a null icon leaves the icon
    // unset.
    if (!button) return;
    button->SetImage(L"img_button_macro_save.png", 4);
    if (icon) button->SetIconImage(icon, 1);
    button->SetTextButtonColor(Gdiplus::Color(kCardDarkText), Gdiplus::Color(0xFFFFFFFF), Gdiplus::Color(0xFFFFFFFF),
                               Gdiplus::Color(0xFE808080));
}

void SetUpCardText(QxUI::MText* text, Gdiplus::ARGB colour, bool centred) {
    if (!text) return;
    text->SetTextColor(Gdiplus::Color(colour));
    if (centred) text->SetAlignment(1);
}

std::wstring CardFieldText(QxUI::MDialog& dialog, UINT id) {
    auto* edit = dynamic_cast<QxUI::MEdit*>(dialog.GetControl(id));
    // A missing id, or a control that is not an edit, gives an empty string.
    if (!edit) return std::wstring();
    const QxUI::CString text = edit->GetEditText();
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

}  // namespace qx
