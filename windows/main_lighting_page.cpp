// The main window's lighting page: one button per built-in effect of the keyboard family.
#include "app/language.h"
#include "device/device_types.h"
#include "resources/ui_texts.h"
#include "toolkit/controls/light_mode_button.h"
#include "window_rules/lighting_page_layout.h"
#include "window_rules/main_window_images.h"
#include "windows/qxkb_main_dlg.h"

namespace qx {

// Removes every control with an id from kFirstEffectButtonId to one past kLastEffectButtonId, then
// builds the buttons of the family for deviceType. A type with no family leaves the page empty.
void QxKBMainDlg::BuildLightingPage(int deviceType) {
    for (UINT id = kFirstEffectButtonId; id <= kLastEffectButtonId + 1; ++id) RemoveControl(GetControl(id));
    effectButtons_.clear();
    lightingType_ = deviceType;
    if (const LightEffectFamily* family = LightEffectFamilyOf(deviceType)) {
        for (const LightEffectButton& b : family->buttons) {
            auto* button = dynamic_cast<QxUI::LightModeButton*>(
                CreateControl(L"LightModeButton", b.id, QxUI::CRect(), GetUIText(b.textId).c_str(), 1, 1));
            // A created control that is not a LightModeButton is skipped, so it is neither styled
            // nor tracked in effectButtons_.
            if (!button) continue;
            button->SetImage(image::kEffectRadio, 8);
            button->SetIconImage(b.icon, family->iconStates);
            if (family->rowBackground) button->SetRowBkgImage(image::kEffectRowBackground, 1);
            // Every effect button is given the same group name, kLightModeGroup.
            button->SetGroupName(kLightModeGroup);
            effectButtons_.push_back(button);
        }
    }
    // Lays out the new buttons at once with the current client size.
    RECT client;
    ::GetClientRect(GetSafeHwnd(), &client);
    LayoutLightingPage(QxUI::CRect(client));
}

// Positions come from LightEffectButtonRect by control id, so the client rect passed in is not
// used. The firmware and profile buttons are shown only when the model is known and has that
// feature.
void QxKBMainDlg::LayoutLightingPage(QxUI::CRect) {
    const LightEffectFamily* family = LightEffectFamilyOf(lightingType_);
    if (!family) return;
    for (QxUI::MControlFont* button : effectButtons_) {
        const LayoutRect r = LightEffectButtonRect(*family, static_cast<int>(button->GetControlID()));
        button->SetRect(QxUI::CRect(r.left, r.top, r.right, r.bottom));
    }
    const KeyboardModel* model = FindDeviceType(lightingType_);
    if (QxUI::MControl* firmware = GetControl(kIdFirmware)) firmware->SetVisible(model && model->lightingFrame);
    if (QxUI::MControl* profile = GetControl(kIdProfile)) profile->SetVisible(model && model->profilesOnKeyboard);
}

// A button id that maps to no effect number above 0 does nothing, and the message is still
// reported as handled.
LRESULT QxKBMainDlg::ChooseLightEffect(UINT id) {
    const int effect = EffectNumberOfButton(static_cast<int>(id));
    if (effect > 0) controller_.ChooseLightMode(effect);
    return 1;
}

void QxKBMainDlg::RetitleControls() {
    auto title = [this](UINT id, int textId) {
        if (auto* control = Control<QxUI::MControlFont>(id)) control->SetTitle(GetUIText(textId).c_str());
    };
    title(kIdReset, 30);
    title(kIdLightTitle, 200);
    if (const LightEffectFamily* family = LightEffectFamilyOf(lightingType_))
        for (const LightEffectButton& b : family->buttons) title(static_cast<UINT>(b.id), b.textId);
    const KeyboardModel* model = FindDeviceType(lightingType_);
    // The title is text 30 plus the current profile, matching the profile menu's ids 31 to 34. For
    // example, profile 2 shows text 32.
    if (model && model->profilesOnKeyboard) title(kIdProfile, 30 + controller_.CurrentProfile());
    title(kIdCreateMacro, 350);
    title(kIdWatermark, 351);
}

}  // namespace qx
