// The images decoded ahead of the main window's first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "window_rules/lighting_page_layout.h"
#include "window_rules/main_window_images.h"

namespace qx {
namespace {

// Linear search; true when `name` appears anywhere in `files`.
bool Lists(const std::vector<std::wstring>& files, const std::wstring& name) {
    return std::find(files.begin(), files.end(), name) != files.end();
}

// Type 0 has no light effect family and stands for the no-family case; 1033 and 2052 are the two
// language ids. For each pair it checks that no name is repeated, that the background comes first,
// and that only the current language's button is listed. The effect radio is listed exactly when a
// family exists, the row background exactly when the family's rowBackground flag is set, and every
// button icon of the family is listed.
TEST(MainWindowImages, FirstFrameNamesEachImageOnceWithTheFamilysIconsAndTheLanguageButton) {
    for (int type : {0, 1, 2, 3, 5, 6}) {
        for (int language : {1033, 2052}) {
            SCOPED_TRACE(std::to_string(type) + " " + std::to_string(language));
            const std::vector<std::wstring> files = FirstFrameImages(type, language);
            EXPECT_EQ(std::set<std::wstring>(files.begin(), files.end()).size(), files.size()) << "a name twice";
            EXPECT_EQ(files.front(), image::kBackground) << "the largest image goes first";
            EXPECT_TRUE(Lists(files, LanguageButtonImage(language)));
            EXPECT_FALSE(Lists(files, LanguageButtonImage(language == 1033 ? 2052 : 1033)));
            const LightEffectFamily* family = LightEffectFamilyOf(type);
            EXPECT_EQ(Lists(files, image::kEffectRadio), family != nullptr);
            // The remaining checks need a family, so type 0 stops here.
            if (!family) continue;
            EXPECT_EQ(Lists(files, image::kEffectRowBackground), family->rowBackground);
            for (const LightEffectButton& b : family->buttons) EXPECT_TRUE(Lists(files, b.icon)) << b.id;
        }
    }
    // The language id appears as digits in the file name.
    EXPECT_STREQ(LanguageButtonImage(2052), L"sysbtn_lan_2052.png");
    EXPECT_STREQ(LanguageButtonImage(1033), L"sysbtn_lan_1033.png");
}

}  // namespace
}  // namespace qx
