// A repaint composes only what changed, and the key menu is kept between uses: what is on the
// screen must still be exactly what composing everything gives. The real program is driven with
// the real pointer through hovers, presses and menus opened, changed and closed; then each window
// on the screen is made to repaint whole, and the two pictures must be equal to the pixel.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/win32/support/program_keys.h"
#include "window_rules/lighting_page_layout.h"

namespace qx {
namespace {

using namespace e2e;
using RepaintTest = KeyFunctionProgramTest;

constexpr int kMultimediaRow = 1;
constexpr int kMultimediaRows = 7;
constexpr int kMuteRow = 6;
constexpr int kMouseRow = 3;
constexpr int kMouseRows = 5;

// Where two pictures of `r` differ: the count and the first place, for the failure message.
std::string Difference(const RECT& r, const std::vector<uint32_t>& shown, const std::vector<uint32_t>& whole) {
    if (shown.size() != whole.size()) return "pictures of different sizes";
    const int w = r.right - r.left;
    size_t count = 0, first = shown.size();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == whole[i]) continue;
        if (!count) first = i;
        ++count;
    }
    if (!count) return "";
    char text[160];
    std::snprintf(text, sizeof text, "%zu pixels differ; the first at (%d, %d): shown %06X, whole repaint %06X", count,
                  static_cast<int>(first % w), static_cast<int>(first / w), shown[first], whole[first]);
    return text;
}

class RepaintOfWhatChangedTest : public RepaintTest {
protected:
    POINT EffectButtonCentre(int index) const {
        const LightEffectFamily& family = *LightEffectFamilyOf(type_);
        const LayoutRect b = LightEffectButtonRect(family, family.firstId + index);
        return ToScreen({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    }

    // The picture of `window` as the screen shows it now, then the same after the window was
    // made to compose and show all of its client area: equal to the pixel.
    void ExpectSameAsWholeRepaint(HWND window, const char* what) {
        const RECT r = WindowRect(window);
        const auto look = [&] { return PixelHash(ScreenPixels(r)); };
        uint64_t hash = 0;
        ASSERT_TRUE(WaitForSteadyPicture(look, 150, hash)) << what << ": the picture did not settle";
        const std::vector<uint32_t> shown = ScreenPixels(r);

        ASSERT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE)) << what;
        // The window has taken the paint once nothing is left to paint and it answers.
        RECT left;
        ASSERT_TRUE(WaitFor([&] { return !GetUpdateRect(window, &left, FALSE); })) << what << ": the repaint never came";
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
        ASSERT_TRUE(WaitForSteadyPicture(look, 150, hash)) << what << ": the repainted picture did not settle";
        const std::vector<uint32_t> whole = ScreenPixels(r);
        ASSERT_FALSE(shown.empty()) << what;
        EXPECT_EQ(Difference(r, shown, whole), "") << what;
    }
};

TEST_F(RepaintOfWhatChangedTest, AfterHoversPressesAndMenusEveryWindowEqualsItsWholeRepaint) {
    StartType(5);
    // Hovers and presses on the lighting page: each changes one button and repaints only it.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(MoveToScreen(EffectButtonCentre(i)));
    ASSERT_TRUE(ClickScreen(EffectButtonCentre(2)));
    ASSERT_TRUE(MoveToScreen(EffectButtonCentre(1)));
    ASSERT_TRUE(MoveToScreen(ToScreen(layout_.EmptyPoint())));
    ExpectSameAsWholeRepaint(window_, "the main window after hovers and a press");

    // A menu opened, its rows pointed at (submenus come and go), closed, and opened again on
    // another key: the second time the menu kept from the first is shown.
    HWND menu = OpenMenuOn(layout_.Key(L"A"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PointAtRow(menu, kMultimediaRow));
    ASSERT_NE(WaitForSubmenu(menu, kMultimediaRow, kMultimediaRows), nullptr);
    ASSERT_TRUE(PointAtRow(menu, kMouseRow));
    ASSERT_NE(WaitForSubmenu(menu, kMouseRow, kMouseRows), nullptr);
    Click(500, 40);
    ASSERT_TRUE(WaitFor([&] { return MenusClosed(); }));

    menu = OpenMenuOn(layout_.Key(L"S"));
    ASSERT_NE(menu, nullptr);
    // Before any row is pointed at: the picture the kept menu came back with, rows pointed at
    // in its first use included, must be its state now.
    ExpectSameAsWholeRepaint(menu, "the kept key menu as it comes back");
    ASSERT_TRUE(PointAtRow(menu, kMultimediaRow));
    HWND submenu = WaitForSubmenu(menu, kMultimediaRow, kMultimediaRows);
    ASSERT_NE(submenu, nullptr);
    // The pointer rests on a submenu row: that row shows its hover look in both pictures.
    ASSERT_TRUE(MoveToScreen(MenuRowPoint(submenu, 3, kMultimediaRows)));
    ExpectSameAsWholeRepaint(menu, "the kept key menu, shown again");
    ExpectSameAsWholeRepaint(submenu, "the submenu with a hovered row");
    ExpectSameAsWholeRepaint(window_, "the main window under the menus");

    Click(500, 40);
    ASSERT_TRUE(WaitFor([&] { return MenusClosed(); }));
    ASSERT_TRUE(MoveToScreen(EffectButtonCentre(0)));
    ExpectSameAsWholeRepaint(window_, "the main window after the menus, an effect button hovered");

    // A choice closes the menus while its category row is pointed at: the kept menu must come
    // back without that row's hover look.
    menu = OpenMenuOn(layout_.Key(L"D"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PointAtRow(menu, kMultimediaRow));
    submenu = WaitForSubmenu(menu, kMultimediaRow, kMultimediaRows);
    ASSERT_NE(submenu, nullptr);
    ASSERT_TRUE(ClickScreen(MenuRowPoint(submenu, kMuteRow, kMultimediaRows)));
    ExpectConfirmation();
    menu = OpenMenuOn(layout_.Key(L"F"));
    ASSERT_NE(menu, nullptr);
    ExpectSameAsWholeRepaint(menu, "the kept key menu after a choice");
}

}  // namespace
}  // namespace qx
