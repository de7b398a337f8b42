// What the dialog, the control popup, the menus and the layered bubbles share: the one message
// routing, the constant-alpha / colour-key set-up and the window region, with the rules where
// the window kinds differ (which messages reach which handlers, square corners).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/toolkit/support/gtest_printers.h"
#include "tests/toolkit/support/recording_dialog.h"
#include "tests/toolkit/support/toolkit_test_environment.h"
#include "toolkit/controls/menu_wnd.h"
#include "toolkit/core/m_dialog.h"
#include "toolkit/core/m_layered_popup.h"
#include "toolkit/core/m_popup_wnd.h"

namespace {

using QxUI::CRect;

constexpr COLORREF kNoKey = 0xFFFFFF;
constexpr int kW = 160, kH = 90;

// Counts the handlers that only some window kinds reach, and sets the translucency state.
template <typename Base>
class Probe : public Base {
public:
    template <typename... Args>
    explicit Probe(Args&&... args) : Base(std::forward<Args>(args)...) {}
    void SetTranslucency(int alpha, COLORREF key) {
        this->m_alpha = alpha;
        this->m_transparentColor = key;
    }
    BOOL OnKeyDown(UINT vk, UINT repeat, UINT) override {
        lastKey = vk;
        lastRepeat = repeat;
        ++keyDowns;
        return 0;
    }
    int keyDowns = 0;
    UINT lastKey = 0;
    UINT lastRepeat = 0;
};

class ProbeDialog : public Probe<QxUI::MDialog> {
public:
    using MDialog::SetupRegion;
};
using ProbePopup = Probe<QxUI::MPopupWnd>;
// MenuWnd deletes itself after its window is gone; these menus are destroyed by the test only
// through their objects.
class ProbeMenu : public Probe<QxUI::MenuWnd> {
public:
    ProbeMenu() : Probe<QxUI::MenuWnd>(nullptr) {}
    BOOL PostNcDestroy() override { return 0; }
};

class ProbeBubble : public QxUI::MLayeredPopup {
public:
    using MLayeredPopup::SetupRegion;
    BOOL OnSetFocus(MWindow*) override { return ++focusGains, TRUE; }
    BOOL OnKillFocus(MWindow*) override { return ++focusLosses, 0; }
    BOOL OnKeyDown(UINT, UINT, UINT) override { return ++keyDowns, 0; }
    int focusGains = 0, focusLosses = 0, keyDowns = 0;
};

// Every window is made hidden at (60, 60): activation never closes the popup under test.
template <typename Window>
HWND MakeWindow(Window& window) {
    return window.QxUI::MWindow::Create(nullptr, L"QxUI family test", WS_POPUP, 0, CRect(60, 60, 60 + kW, 60 + kH));
}

struct Layering {
    bool layered;
    DWORD flags;
    BYTE alpha;
    COLORREF key;
};

Layering LayeringOf(HWND hwnd) {
    Layering l = {(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, 0, 0, 0};
    if (l.layered) ::GetLayeredWindowAttributes(hwnd, &l.key, &l.alpha, &l.flags);
    return l;
}

struct TranslucencyCase {
    const char* name;
    int alpha;
    COLORREF key;
    bool layered;
    DWORD flags;  // LWA_ALPHA or LWA_COLORKEY when layered
    BYTE alpha_out;
    COLORREF key_out;
};

// alpha 0–254 wins over the colour key; 255 (opaque) and values outside 0–255 leave the key to
// decide, which 0xFFFFFF turns off. The same for the three painted window kinds.
const TranslucencyCase kTranslucency[] = {
    {"HalfAlpha", 128, RGB(255, 0, 255), true, LWA_ALPHA, 128, 0},
    {"ZeroAlpha", 0, kNoKey, true, LWA_ALPHA, 0, 0},
    {"AlmostOpaque", 254, kNoKey, true, LWA_ALPHA, 254, 0},
    {"OpaqueWithKey", 255, RGB(255, 0, 255), true, LWA_COLORKEY, 255, RGB(255, 0, 255)},
    {"OpaqueNoKey", 255, kNoKey, false, 0, 0, 0},
    {"AlphaAboveRange", 300, RGB(1, 2, 3), true, LWA_COLORKEY, 255, RGB(1, 2, 3)},
    {"NegativeAlpha", -1, kNoKey, false, 0, 0, 0},
};

class TranslucencyTest : public ::testing::TestWithParam<TranslucencyCase> {
protected:
    template <typename Window>
    void Check(const char* kind) {
        SCOPED_TRACE(kind);
        const TranslucencyCase& c = GetParam();
        Window window;
        ASSERT_NE(MakeWindow(window), nullptr);
        window.SetTranslucency(c.alpha, c.key);
        window.SetupBackTranslucent();
        Layering l = LayeringOf(window.GetSafeHwnd());
        EXPECT_EQ(l.layered, c.layered);
        if (c.layered) {
            EXPECT_EQ(l.flags & (LWA_ALPHA | LWA_COLORKEY), c.flags);
            if (c.flags == LWA_ALPHA) EXPECT_EQ(l.alpha, c.alpha_out);
            if (c.flags == LWA_COLORKEY) EXPECT_EQ(l.key, c.key_out);
        }
        window.DestroyWindow();
    }
};

TEST_P(TranslucencyTest, OneRuleForDialogPopupAndMenu) {
    Check<ProbeDialog>("dialog");
    Check<ProbePopup>("popup");
    Check<ProbeMenu>("menu");
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslucencyTest, ::testing::ValuesIn(kTranslucency),
                         [](const ::testing::TestParamInfo<TranslucencyCase>& info) { return std::string(info.param.name); });

TEST(WindowFamilyDefaults, OnlyThePopupStartsWithAColourKey) {
    ProbeDialog dialog;
    ProbePopup popup;
    ProbeMenu menu;
    ASSERT_NE(MakeWindow(dialog), nullptr);
    ASSERT_NE(MakeWindow(popup), nullptr);
    ASSERT_NE(MakeWindow(menu), nullptr);
    dialog.SetupBackTranslucent();
    popup.SetupBackTranslucent();
    menu.SetupBackTranslucent();
    EXPECT_FALSE(LayeringOf(dialog.GetSafeHwnd()).layered);
    EXPECT_FALSE(LayeringOf(menu.GetSafeHwnd()).layered);
    Layering p = LayeringOf(popup.GetSafeHwnd());
    EXPECT_TRUE(p.layered);
    EXPECT_EQ(p.flags & LWA_COLORKEY, static_cast<DWORD>(LWA_COLORKEY));
    EXPECT_EQ(p.key, static_cast<COLORREF>(0xF1F1F1));
}

// The region's bounding box, or an empty rectangle when the window has none.
CRect RegionBox(HWND hwnd) {
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    RECT box = {0, 0, 0, 0};
    if (::GetWindowRgn(hwnd, region) != ERROR) ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    return CRect(box);
}

bool RegionHas(HWND hwnd, int x, int y) {
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    bool in = ::GetWindowRgn(hwnd, region) != ERROR && ::PtInRegion(region, x, y);
    ::DeleteObject(region);
    return in;
}

// A dialog's square corners (diameter 0 or less) keep whatever region the window has; the
// menus and bubbles clip to a plain rectangle of the window's size for diameter 0.
TEST(WindowRegion, SquareCornersKeepTheDialogRegionButSetAPlainOneElsewhere) {
    ProbeDialog dialog;
    ASSERT_NE(MakeWindow(dialog), nullptr);
    HWND d = dialog.GetSafeHwnd();
    ::SetWindowRgn(d, ::CreateRectRgn(0, 0, 10, 10), FALSE);
    for (int diameter : {0, -5}) {
        dialog.SetupRegion(diameter);
        EXPECT_EQ(RegionBox(d), CRect(0, 0, 10, 10)) << diameter;
    }
    dialog.SetupRegion(30);
    EXPECT_EQ(RegionBox(d), CRect(0, 0, kW, kH));
    EXPECT_FALSE(RegionHas(d, 0, 0));
    EXPECT_TRUE(RegionHas(d, kW / 2, kH / 2));
    dialog.DestroyWindow();

    ProbeMenu menu;
    ProbeBubble bubble;
    ASSERT_NE(MakeWindow(menu), nullptr);
    ASSERT_NE(MakeWindow(bubble), nullptr);
    // The menu fits its height to its rows: one row gives it a size of its own.
    menu.AddMenu(L"Row", 1, QxUI::CString(), 0, 0);
    const std::pair<HWND, std::function<void(int)>> others[] = {
        {menu.GetSafeHwnd(), [&](int d) { menu.SetupRegion(d); }},
        {bubble.GetSafeHwnd(), [&](int d) { bubble.SetupRegion(d); }},
    };
    for (const auto& [hwnd, setup] : others) {
        RECT window = {};
        ASSERT_TRUE(::GetWindowRect(hwnd, &window));
        const int w = window.right - window.left, h = window.bottom - window.top;
        ASSERT_GT(h, 20);
        ::SetWindowRgn(hwnd, ::CreateRectRgn(0, 0, 10, 10), FALSE);
        setup(0);
        EXPECT_EQ(RegionBox(hwnd), CRect(0, 0, w, h));
        EXPECT_TRUE(RegionHas(hwnd, 0, 0));  // square corner
        setup(20);
        EXPECT_FALSE(RegionHas(hwnd, 0, 0));
        EXPECT_TRUE(RegionHas(hwnd, w / 2, 0));
    }
    menu.DestroyWindow();
    bubble.DestroyWindow();
}

// WM_KEYDOWN reaches OnKeyDown(vk, 1, 0) of the dialog and the menus only; focus changes reach
// the layered bubbles only. Every other message reaches the same handler in every kind.
TEST(WindowRouting, KeyDownAndFocusReachOnlyTheKindsThatHandleThem) {
    ProbeDialog dialog;
    ProbePopup popup;
    ProbeMenu menu;
    ProbeBubble bubble;
    ASSERT_NE(MakeWindow(dialog), nullptr);
    ASSERT_NE(MakeWindow(popup), nullptr);
    ASSERT_NE(MakeWindow(menu), nullptr);
    ASSERT_NE(MakeWindow(bubble), nullptr);
    // The menu fits its height to its rows: one row gives it a size of its own.
    menu.AddMenu(L"Row", 1, QxUI::CString(), 0, 0);
    for (QxUI::MWindow* w : std::initializer_list<QxUI::MWindow*>{&dialog, &popup, &menu, &bubble}) {
        w->SendMessageW(WM_KEYDOWN, 'A', 0x001E0001);
        w->SendMessageW(WM_SETFOCUS, 0, 0);
        w->SendMessageW(WM_KILLFOCUS, 0, 0);
    }
    EXPECT_EQ(dialog.keyDowns, 1);
    EXPECT_EQ(dialog.lastKey, static_cast<UINT>('A'));
    EXPECT_EQ(dialog.lastRepeat, 1u);
    EXPECT_EQ(menu.keyDowns, 1);
    EXPECT_EQ(popup.keyDowns, 0);
    EXPECT_EQ(bubble.keyDowns, 0);
    EXPECT_EQ(bubble.focusGains, 1);
    EXPECT_EQ(bubble.focusLosses, 1);
    // Erase and the close request are answered at once, in every kind.
    for (QxUI::MWindow* w : std::initializer_list<QxUI::MWindow*>{&dialog, &popup, &menu, &bubble})
        EXPECT_EQ(w->SendMessageW(WM_ERASEBKGND, 0, 0), 1);
    dialog.DestroyWindow();
    popup.DestroyWindow();
    menu.DestroyWindow();
    bubble.DestroyWindow();
}

}  // namespace
