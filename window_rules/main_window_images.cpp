/*
 * Lists the skin image names the main window's first frame needs. These are a fixed set, plus the
 * language button for the current language. Keyboards with a lighting page also get the effect
 * radio, the row background when their family uses one, and each distinct effect icon.
 */
#include "window_rules/main_window_images.h"

#include <algorithm>

#include "window_rules/lighting_page_layout.h"

namespace qx {

const wchar_t* LanguageButtonImage(int language) {
    return language == 2052 ? image::kLanguage2052 : image::kLanguage1033;
}

std::vector<std::wstring> FirstFrameImages(int deviceType, int language) {
    std::vector<std::wstring> files = {
        image::kBackground,     image::kLightPanel, image::kMacroPanel,       image::kClose,
        image::kMinimise,       image::kNotConnected, LanguageButtonImage(language), image::kFirmware,
        image::kLogo,           image::kResetIcon,  image::kButton,           image::kProfileIcon,
        image::kKeyBackground,  image::kDeleteButton, image::kEditButton,     image::kCreateMacroIcon,
        image::kCreateMacroButton, image::kConnected,
    };
    // Icons shared by several buttons are added once, checked against the whole list so far; a
    // null family adds nothing.
    if (const LightEffectFamily* family = LightEffectFamilyOf(deviceType)) {
        files.push_back(image::kEffectRadio);
        if (family->rowBackground) files.push_back(image::kEffectRowBackground);
        for (const LightEffectButton& b : family->buttons)
            if (std::find(files.begin(), files.end(), b.icon) == files.end()) files.push_back(b.icon);
    }
    return files;
}

}  // namespace qx
