// Popup menus: the column of rows, widening, hover and click messages posted to the creator,
// closing rules, row looks; a two-level key-function menu screenshot.
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/controls/skin_copy.h"
#include "tests/toolkit/support/buffer_png.h"
#include "tests/toolkit/support/real_input.h"
#include "tests/toolkit/support/recording_dialog.h"
#include "tests/toolkit/support/test_images.h"
#include "tests/toolkit/support/toolkit_test_environment.h"
#include "toolkit/controls/menu_item.h"
#include "toolkit/controls/menu_layout.h"
#include "toolkit/controls/menu_wnd.h"
#include "toolkit/controls/qxkb_menu_wnd.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/ui_notify.h"

namespace {

// Bound of every wait for a window's reaction: generous, for a loaded machine.
constexpr int kWait = 10000;

using QxUI::CPoint;
using QxUI::CRect;
using QxUI::MenuColumn;
using QxUI::MenuMetrics;
using QxUI::MenuRowShape;

// Message id handed to every menu's Create; the host records only this message, so each test can
// count what the menus posted.
constexpr UINT kMenuMessage = WM_APP + 40;
constexpr int kHostX = 100, kHostY = 100;
// Compared as 0xRRGGBB against pixels that went through Rgb, so the alpha byte never matters.
constexpr DWORD kHoverFill = 0x479CEB;

// The window that creates the menus and receives their posted message.
class MenuHost : public qxtest::RecordingDialog {
public:
    // One record per kMenuMessage, with the notification kind in wParam and the row id in lParam.
    struct Posted {
        WPARAM wParam;
        LPARAM lParam;
    };
    // Menu messages are stored and answered with 0 without reaching the base dialog; every other
    // message goes on to RecordingDialog.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kMenuMessage) {
            posted.push_back(Posted{wParam, lParam});
            return 0;
        }
        return RecordingDialog::OnWindowMessage(msg, wParam, lParam);
    }
    // Counts records matching both the kind and the id; the bool comparison adds 0 or 1. Example:
    // records (HOVER,101), (HOVER,101), (CLICK,101) give Count(HOVER,101) == 2.
    int Count(WPARAM wParam, LPARAM id) const {
        int n = 0;
        for (const Posted& p : posted) n += p.wParam == wParam && p.lParam == id;
        return n;
    }
    // Kept in arrival order and filled only while messages are pumped, which is why every check on
    // it waits through PumpUntil.
    std::vector<Posted> posted;
};

// A MenuWnd that says when it is deleted (it deletes itself).
class WatchedMenu : public QxUI::MenuWnd {
public:
    // The flag is owned by the test and must outlive this object, since the menu deletes itself at
    // a time the test does not control.
    WatchedMenu(QxUI::MObject* parent, bool* deleted) : MenuWnd(parent), m_deleted(deleted) {}
    // Lets a test wait for the self-deletion by reading its own bool, without touching the freed
    // object.
    ~WatchedMenu() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

DWORD Rgb(DWORD argb) { return argb & 0x00FFFFFF; }

// Paints the whole client area into an off-screen surface and reads one pixel from it, so the
// check does not depend on what is on screen; a failed paint returns a fixed marker instead of a
// pixel.
DWORD PixelOf(QxUI::MMenuWindow& menu, int x, int y) {
    QxUI::OffScreenSurface surface;
    CRect client;
    menu.GetClientRect(&client);
    if (!menu.GetPaintManager()->PaintToSurface(surface, client)) return 0xDEADBEEF;
    return Rgb(surface.GetPixel(x, y));
}

// Compares the three low bytes one channel at a time; the top byte is ignored. Example:
// Near(0x479CEB, 0x489AEB, 2) gives differences 0, 2 and -1, all within 2, so true.
bool Near(DWORD a, DWORD b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -tolerance || d > tolerance) return false;
    }
    return true;
}

CRect WindowRectOf(HWND hwnd) {
    RECT r = {};
    ::GetWindowRect(hwnd, &r);
    return CRect(r);
}

// Layout alone, with no window: the column height and each row's rectangle inside a menu of the
// given width.
TEST(MenuLayout, ColumnHeightsAndRows) {
    // Rows 36 high, 10 in from each side, 12 above the first row and 12 below the last; seven rows
    // give 12 + 252 + 12 = 276, the key menu's height.
    const MenuMetrics kb{36, 10, true, 12, 12};
    // Rows 40 high and 2 in from the sides; with the third field false the rows start at y 0 and
    // the column is just their sum, 3 × 40 = 120.
    const MenuMetrics small{40, 2, false, 0, 0};
    std::vector<MenuRowShape> seven(7, MenuRowShape{true, false});
    MenuColumn k = QxUI::LayoutMenuColumn(kb, 180, 12, seven);
    EXPECT_EQ(k.height, 12 + 7 * 36 + 12);
    EXPECT_EQ(k.rows[0], CRect(10, 12, 170, 48));
    EXPECT_EQ(k.rows[6], CRect(10, 12 + 6 * 36, 170, 12 + 7 * 36));
    MenuColumn s = QxUI::LayoutMenuColumn(small, 120, 12, std::vector<MenuRowShape>(3, MenuRowShape{true, false}));
    EXPECT_EQ(s.height, 120);
    // The last row ends exactly at the column's bottom, 80 + 40 = 120, since no bottom room is
    // added.
    EXPECT_EQ(s.rows[2], CRect(2, 80, 118, 120));

    // A separator is a one-pixel line in 4 pixels; a hidden row takes no room; margins of 0 count as 2.
    MenuColumn mixed = QxUI::LayoutMenuColumn(MenuMetrics{36, 10, true, 0, 0}, 180, 12,
                                              {{true, false}, {true, true}, {false, false}, {true, false}});
    // With the third field true, the zero top margin counts as 2, so the first row runs 2 to 38.
    EXPECT_EQ(mixed.rows[0], CRect(10, 2, 170, 38));
    // The separator's band is 38 to 42; its one-pixel line sits at y 39 and is set apart from the
    // rows' sides (13 and 179 instead of 10 and 170).
    EXPECT_EQ(mixed.rows[1], CRect(13, 39, 179, 40));
    EXPECT_TRUE(mixed.rows[2].IsRectEmpty());
    // The hidden row took no room, so the last row starts right after the separator's band at 42.
    EXPECT_EQ(mixed.rows[3], CRect(10, 42, 170, 78));
    EXPECT_EQ(mixed.height, 78 + 2);
    // No rows leave only the two margins, 12 + 12.
    EXPECT_EQ(QxUI::LayoutMenuColumn(kb, 180, 12, {}).height, 24);
}

TEST(MenuLayout, WideningNeverNarrows) {
    struct Case {
        int width, text, expected;
    };
    // The cases pin the rule max(width, text + 12 + 4): 164 + 16 = 180 keeps 180, 165 + 16 = 181
    // widens by one, 200 + 16 = 216 widens 120, and a short text leaves 216 as it is.
    const Case cases[] = {{180, 100, 180}, {180, 164, 180}, {180, 165, 181}, {120, 200, 216}, {216, 10, 216}};
    // The failure message names the case, since all cases share one line.
    for (const Case& c : cases) EXPECT_EQ(QxUI::WidenMenu(c.width, 12, c.text), c.expected) << c.width << "/" << c.text;
}

class MenuTest : public ::testing::Test {
protected:
    // Each test gets a fresh host at screen (100, 100); pumping lets it finish appearing before
    // menus are created over it.
    void SetUp() override {
        ASSERT_NE(host.CreateAt(kHostX, kHostY, 600, 400), nullptr);
        qxtest::PumpMessages();
    }
    // Pumping after destruction lets the host's closing messages run before the next test makes a
    // new one.
    void TearDown() override {
        host.DestroyWindow();
        qxtest::PumpMessages();
    }
    // A QxKBMenuWnd at client point (x, y) of the host with rows "Row 0" ... on ids 100 + i.
    void OpenKeyMenu(QxUI::QxKBMenuWnd& menu, int rows, int x = 200, int y = 40) {
        // The test font is registered in the menu's own paint manager; rows are measured and drawn
        // with it, and the widening test looks it up there by name.
        menu.GetPaintManager()->AddTempFont(L"Arial", qxtest::TestFontPath());
        // A black background that the grey-text and colour checks rely on.
        menu.GetPaintManager()->SetBackColor(Gdiplus::Color(0xFF000000), Gdiplus::Color(0xFF000000));
        // Create takes a screen point, so the client offset is added to the host's screen
        // position.
        ASSERT_TRUE(menu.Create(host.GetSafeHwnd(), CPoint(kHostX + x, kHostY + y), kMenuMessage));
        for (int i = 0; i < rows; ++i) {
            wchar_t text[16];
            swprintf(text, 16, L"Row %d", i);
            // Ids 100 + i let tests tell rows apart in the host's records; "Row %d" fits the
            // 16-character buffer for any row count used here.
            menu.AddMenu(text, 100 + i, QxUI::CString(), 0, 0);
        }
        // Shown and pumped so the menu has painted and can take real pointer input.
        menu.ShowWindow(SW_SHOW);
        qxtest::PumpMessages();
    }
    // Vertical centre of a key-menu row in client coordinates: 12 top margin, 36 per row, half of
    // 36. Row 1 gives 12 + 36 + 18 = 66.
    static int RowMiddle(int row) { return 12 + row * 36 + 18; }
    MenuHost host;
};

TEST_F(MenuTest, HeightsFollowTheRows) {
    QxUI::QxKBMenuWnd keyMenu(&host);
    OpenKeyMenu(keyMenu, 7);
    CRect k = WindowRectOf(keyMenu.GetSafeHwnd());
    // 12 + 7 × 36 + 12 = 276.
    EXPECT_EQ(k.Height(), 276);
    EXPECT_EQ(k.Width(), 180);
    EXPECT_EQ(k.left, kHostX + 200);
    // A tool window owned by its creator, without caption or sizing frame.
    HWND kh = keyMenu.GetSafeHwnd();
    // Exact equality: WS_EX_TOOLWINDOW is the only extended style set.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(kh, GWL_EXSTYLE)), static_cast<DWORD>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(kh, GWL_STYLE)) & (WS_CAPTION | WS_THICKFRAME), 0u);
    EXPECT_EQ(::GetWindow(kh, GW_OWNER), host.GetSafeHwnd());
    wchar_t title[32] = {};
    ::GetWindowTextW(kh, title, 32);
    EXPECT_STREQ(title, L"Menu Window");

    // Made with new because a MenuWnd deletes its own object when its window closes, as this test
    // relies on further down.
    auto* small = new QxUI::MenuWnd(&host);
    small->GetPaintManager()->AddTempFont(L"Arial", qxtest::TestFontPath());
    // The background does not exist: the menu works without it.
    ASSERT_TRUE(small->Create(host.GetSafeHwnd(), CPoint(kHostX + 20, kHostY + 20), kMenuMessage,
                              QxUI::CString(L"no_such_background.png"), 30, 120, QxUI::BACK_MODE_FRAME));
    // Three rows 40 high, as in the button menu below, fill the 120 height with no margin.
    for (UINT id : {1u, 2u, 3u}) small->AddMenu(L"Item", id, QxUI::CString(), 0, 0);
    CRect s = WindowRectOf(small->GetSafeHwnd());
    EXPECT_EQ(s.Height(), 120);
    EXPECT_EQ(s.Width(), 120);
    // A separator between two rows takes 4 pixels.
    QxUI::QxKBMenuWnd split(&host);
    OpenKeyMenu(split, 1, 400, 40);
    split.AddSeparator(50, QxUI::CString());
    split.AddMenu(L"After", 51, QxUI::CString(), 0, 0);
    // One 36-pixel row, a 4-pixel separator, another row, and both 12-pixel margins: 100.
    EXPECT_EQ(WindowRectOf(split.GetSafeHwnd()).Height(), 12 + 36 + 4 + 36 + 12);
    // The row after the separator starts at 12 + 36 + 4 = 52.
    EXPECT_EQ(split.GetControl(51)->GetRect(), CRect(10, 52, 170, 88));

    // The handle is saved before closing because the object is gone afterwards; from then on only
    // the handle is checked.
    HWND smallHwnd = small->GetSafeHwnd();
    small->CloseWindow();  // the object deletes itself with its window
    EXPECT_TRUE(qxtest::PumpUntil([&] { return !::IsWindow(smallHwnd); }, kWait));
}

TEST_F(MenuTest, WideTextWidensTheMenuAndShortTextNeverNarrowsIt) {
    QxUI::QxKBMenuWnd menu(&host);
    OpenKeyMenu(menu, 1);
    HWND hwnd = menu.GetSafeHwnd();
    EXPECT_EQ(WindowRectOf(hwnd).Width(), 180);

    const wchar_t* longText = L"Multimedia and system functions of the key";
    Gdiplus::FontFamily* family = menu.GetPaintManager()->FindTempFont(L"Arial");
    ASSERT_NE(family, nullptr);
    // Measured the way the expected width assumes: 15-pixel Arial, no wrapping, trailing spaces
    // counted.
    Gdiplus::Font font(family, 15, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    int textWidth = QxUI::MRender::GetTextBounds(font, format, longText).Width;
    // More than 164 is needed, since WidenMenu keeps a 180-wide menu up to a 164-pixel text;
    // otherwise the test would not reach widening.
    ASSERT_GT(textWidth, 180 - 16);

    menu.AddMenu(longText, 200, QxUI::CString(), 0, 0);
    int wide = WindowRectOf(hwnd).Width();
    // Same rule as WidenMenu: text + 12 + 4.
    EXPECT_EQ(wide, textWidth + 12 + 4);
    EXPECT_EQ(menu.GetControl(100)->GetRect().right, wide - 10) << "earlier rows widen with the menu";
    EXPECT_EQ(WindowRectOf(hwnd).Height(), 12 + 2 * 36 + 12);

    menu.AddMenu(L"Mute", 201, QxUI::CString(), 0, 0);
    // The short row leaves the width as it is and only adds a 36-pixel row.
    EXPECT_EQ(WindowRectOf(hwnd).Width(), wide);
    EXPECT_EQ(WindowRectOf(hwnd).Height(), 12 + 3 * 36 + 12);
}

TEST_F(MenuTest, EveryMoveWithinARowPostsHover) {
    QxUI::QxKBMenuWnd menu(&host);
    OpenKeyMenu(menu, 3);
    HWND hwnd = menu.GetSafeHwnd();
    // Row 1, id 101, centred at y 66.
    const int y = RowMiddle(1);
    int expected = 0;
    for (int x : {40, 60, 80, 100, 120}) {
        // x % 3 shifts y by 0 to 2 pixels (1, 0, 2, 1, 0 for these x values) while staying inside
        // the row, so every step is a real move.
        ASSERT_TRUE(qxtest::MoveTo(hwnd, x, y + (x % 3)));
        ++expected;
        // Waits for the running total, so each move within the same row must post one more hover,
        // not only the first entry.
        EXPECT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_HOVER_ITEM, 101) >= expected; }, kWait))
            << "move to x " << x;
    }
    EXPECT_EQ(host.Count(QxUI::NOTIFY_HOVER_ITEM, 100), 0);
    // The hovered row shows the hover fill, the others do not.
    EXPECT_TRUE(Near(PixelOf(menu, 14, 12 + 36 + 3), kHoverFill, 2));
    EXPECT_FALSE(Near(PixelOf(menu, 14, 12 + 3), kHoverFill, 20));

    // Moving on to the next row hovers it and drops the first one's look.
    ASSERT_TRUE(qxtest::MoveTo(hwnd, 50, RowMiddle(2)));
    EXPECT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_HOVER_ITEM, 102) >= 1; }, kWait));
    EXPECT_FALSE(Near(PixelOf(menu, 14, 12 + 36 + 3), kHoverFill, 20));
    // Hovering posts hover records only, never a click.
    EXPECT_EQ(host.Count(QxUI::NOTIFY_CLICK, 101), 0);
}

TEST_F(MenuTest, PressOnOneRowAndReleaseOnAnotherIsNoChoice) {
    QxUI::QxKBMenuWnd menu(&host);
    OpenKeyMenu(menu, 4);
    HWND hwnd = menu.GetSafeHwnd();
    // Row 0 is hovered first so the press lands on a row that already knows the pointer.
    ASSERT_TRUE(qxtest::MoveTo(hwnd, 60, RowMiddle(0)));
    ASSERT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_HOVER_ITEM, 100) >= 1; }, kWait));
    ASSERT_TRUE(qxtest::ButtonDown(1));
    ASSERT_TRUE(qxtest::MoveTo(hwnd, 60, RowMiddle(2)));
    ASSERT_TRUE(qxtest::ButtonUp(1));
    // The pressed row lets go of its pressed look once the release reached it.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return !Near(PixelOf(menu, 14, 12 + 3), kHoverFill, 20); }, kWait));
    // A final pump lets any click message posted by the release arrive before the counts are read.
    qxtest::PumpMessages();
    EXPECT_EQ(host.Count(QxUI::NOTIFY_CLICK, 100), 0);
    EXPECT_EQ(host.Count(QxUI::NOTIFY_CLICK, 102), 0);
    EXPECT_TRUE(::IsWindow(hwnd));

    // A real click on a row posts its id and closes the window; the object lives on.
    ASSERT_TRUE(qxtest::ClickAt(hwnd, 80, RowMiddle(3)));
    // Both must hold at once: exactly one click for row 3 (id 103) and the window gone.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_CLICK, 103) == 1 && !::IsWindow(hwnd); }, kWait));
    EXPECT_EQ(menu.GetSafeHwnd(), nullptr);
    // The stack object is still usable after its window closed and keeps its width.
    EXPECT_EQ(menu.GetMenuWidth(), 180);
}

TEST_F(MenuTest, ChoosingAButtonMenuRowPostsItsIdAndTheMenuDeletesItself) {
    bool deleted = false;
    auto* menu = new WatchedMenu(&host, &deleted);
    menu->GetPaintManager()->AddTempFont(L"Arial", qxtest::TestFontPath());
    // Created with the default background arguments; row layout then follows the 40-pixel rows
    // noted below.
    ASSERT_TRUE(menu->Create(host.GetSafeHwnd(), CPoint(kHostX + 40, kHostY + 60), kMenuMessage));
    menu->SetTextColor(Gdiplus::Color(0xFFFFFFFF), Gdiplus::Color(0xFF646464));
    for (UINT id : {7u, 8u, 9u}) menu->AddMenu(L"Language", id, QxUI::CString(), 1, 0);
    HWND hwnd = menu->GetSafeHwnd();
    menu->ShowWindow(SW_SHOW);
    // Rows 40 high from the top: the third one is 80 ... 120.
    ASSERT_TRUE(qxtest::ClickAt(hwnd, 60, 100));
    // After this the pointer is dangling; only the handle and the host's records are checked.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return deleted; }, kWait));
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(host.Count(QxUI::NOTIFY_CLICK, 9), 1);
    EXPECT_EQ(host.Count(QxUI::NOTIFY_CLICK, 8), 0);
}

// A key menu survives losing the foreground to a click elsewhere; a button menu closes and deletes
// itself.
TEST_F(MenuTest, ClickOutsideClosesAButtonMenuButNotAKeyMenu) {
    QxUI::QxKBMenuWnd keyMenu(&host);
    OpenKeyMenu(keyMenu, 2, 300, 40);
    HWND keyHwnd = keyMenu.GetSafeHwnd();
    ::SetForegroundWindow(keyHwnd);
    // The key menu must really be foreground first, or the outside click would not take activation
    // away from it.
    ASSERT_TRUE(qxtest::PumpUntil([&] { return ::GetForegroundWindow() == keyHwnd; }, kWait));
    // Client (30, 30) of the host lies away from the key menu placed at x 300.
    ASSERT_TRUE(qxtest::ClickAt(host.GetSafeHwnd(), 30, 30));
    ASSERT_TRUE(qxtest::PumpUntil([&] { return ::GetForegroundWindow() == host.GetSafeHwnd(); }, kWait));
    qxtest::PumpMessages();
    EXPECT_TRUE(::IsWindow(keyHwnd));
    EXPECT_TRUE(::IsWindowVisible(keyHwnd));

    bool deleted = false;
    auto* menu = new WatchedMenu(&host, &deleted);
    ASSERT_TRUE(menu->Create(host.GetSafeHwnd(), CPoint(kHostX + 40, kHostY + 60), kMenuMessage));
    for (UINT id : {1u, 2u, 3u}) menu->AddMenu(L"Item", id, QxUI::CString(), 0, 0);
    HWND hwnd = menu->GetSafeHwnd();
    menu->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(hwnd);
    ASSERT_TRUE(qxtest::PumpUntil([&] { return ::GetForegroundWindow() == hwnd; }, kWait));
    // Client (30, 300) lies below the button menu, which spans 60 to 180 in the host's client
    // coordinates.
    ASSERT_TRUE(qxtest::ClickAt(host.GetSafeHwnd(), 30, 300));
    EXPECT_TRUE(qxtest::PumpUntil([&] { return deleted; }, kWait)) << "the button menu deletes itself once closed";
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(::IsWindow(keyHwnd));
    // Closing by an outside click posts nothing from either menu.
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(MenuTest, DisabledRowIsGreyAndPopupArrowShowsOnlyWhileHovered) {
    // A red arrow makes the arrow easy to find.
    ::CreateDirectoryW((qxtest::TestSkinDirectory() + L"icon").GetString(), nullptr);
    // A 12 × 12 opaque red image replaces the arrow icon.
    ASSERT_TRUE(qxtest::WriteSkinPng(L"icon\\icon_arrow_right.png", 12, 12, [](int, int) { return 0xFFFF0000u; }));
    QxUI::QxKBMenuWnd menu(&host);
    menu.GetPaintManager()->AddTempFont(L"Arial", qxtest::TestFontPath());
    menu.GetPaintManager()->SetBackColor(Gdiplus::Color(0xFF000000), Gdiplus::Color(0xFF000000));
    ASSERT_TRUE(menu.Create(host.GetSafeHwnd(), CPoint(kHostX + 200, kHostY + 40), kMenuMessage));
    // Row 601 is added with 1 in the fourth argument and row 602 with 0; only 601 shows the arrow
    // under hover, as the checks below show.
    menu.AddMenu(L"Multimedia", 601, QxUI::CString(), 1, 0);
    menu.AddMenu(L"WWWWWWWW", 602, QxUI::CString(), 0, 0);
    menu.ShowWindow(SW_SHOW);
    HWND hwnd = menu.GetSafeHwnd();

    // Paints the two-row menu (12 + 2 × 36 + 12 = 96 high) off-screen and scans one row's band, x
    // 10 to 170, for any pixel within 3 of 0x808080.
    auto greyTextIn = [&](int row) {
        QxUI::OffScreenSurface s;
        menu.GetPaintManager()->PaintToSurface(s, CRect(0, 0, 180, 96));
        for (int y = 12 + row * 36; y < 12 + row * 36 + 36; ++y)
            for (int x = 10; x < 170; ++x)
                if (Near(Rgb(s.GetPixel(x, y)), 0x808080, 3)) return true;
        return false;
    };
    EXPECT_FALSE(greyTextIn(1)) << "0x646464 text over black never reaches 0x80";
    // Disabling must repaint grey, and enabling again must take the grey away.
    menu.GetControl(602)->SetControlEnabled(FALSE);
    EXPECT_TRUE(greyTextIn(1));
    menu.GetControl(602)->SetControlEnabled(TRUE);
    EXPECT_FALSE(greyTextIn(1));

    // x 164 is 6 pixels left of the row's right edge at 170; y 30 is the middle of row 0.
    const int arrowX = 170 - 6, arrowY = RowMiddle(0);
    EXPECT_FALSE(Near(PixelOf(menu, arrowX, arrowY), 0xFF0000, 8));
    ASSERT_TRUE(qxtest::MoveTo(hwnd, 60, RowMiddle(0)));
    ASSERT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_HOVER_ITEM, 601) >= 1; }, kWait));
    EXPECT_TRUE(Near(PixelOf(menu, arrowX, arrowY), 0xFF0000, 8));
    ASSERT_TRUE(qxtest::MoveTo(hwnd, 60, RowMiddle(1)));
    ASSERT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_HOVER_ITEM, 602) >= 1; }, kWait));
    EXPECT_FALSE(Near(PixelOf(menu, arrowX, arrowY), 0xFF0000, 8));
    // Hovering row 602 gives it the fill at y 51, while its arrow area stays free of red.
    EXPECT_TRUE(Near(PixelOf(menu, 14, 12 + 36 + 3), kHoverFill, 2));
}

// Changes made by title before Create are kept and applied when the window is made.
TEST_F(MenuTest, PendingRowChangesApplyWhenTheWindowIsMade) {
    QxUI::QxKBMenuWnd menu(&host);
    menu.GetPaintManager()->AddTempFont(L"Arial", qxtest::TestFontPath());
    menu.AddMenu(L"Keep", 1, QxUI::CString(), 0, 0);
    menu.AddMenu(L"Hide", 2, QxUI::CString(), 0, 0);
    menu.AddMenu(L"Off", 3, QxUI::CString(), 0, 0);
    // Rows are found by title; a title that matches no row, as in the check call, must not stop
    // Create.
    menu.SetItemVisible(L"Hide", 0);
    menu.SetItemEnable(L"Off", 0);
    menu.SetItemTitle(L"Keep", L"Kept");
    menu.SetItemCheck(L"No such row", 1);
    ASSERT_TRUE(menu.Create(host.GetSafeHwnd(), CPoint(kHostX + 10, kHostY + 10), kMenuMessage));
    // The hidden row takes no room: two rows give 12 + 72 + 12 = 108.
    EXPECT_EQ(WindowRectOf(menu.GetSafeHwnd()).Height(), 12 + 2 * 36 + 12);
    EXPECT_FALSE(menu.GetControl(2)->IsVisible());
    EXPECT_FALSE(menu.GetControl(3)->IsEnabled());
    EXPECT_EQ(static_cast<QxUI::MenuItem*>(menu.GetControl(1))->GetTitle(), L"Kept");
    // The disabled row moves up into the second slot, 12 + 36 = 48 to 84.
    EXPECT_EQ(menu.GetControl(3)->GetRect(), CRect(10, 48, 170, 84));
}

// The screen's pixel at (x, y), as 0xRRGGBB.
DWORD ScreenPixel(int x, int y) {
    // Reads the composed screen, so it sees what a layered window actually shows.
    HDC screen = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    // COLORREF keeps red in the low byte; this reorders it, so pure red 0x0000FF becomes 0xFF0000.
    // A failed read (CLR_INVALID) becomes 0xFFFFFF.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST_F(MenuTest, AKeptMenuComesBackShowingItsStateNowWhateverChangedWhileHidden) {
    QxUI::QxKBMenuWnd menu(&host);
    // Layered, so what the screen shows is only the picture the window composes and pushes.
    menu.GetPaintManager()->SetLayeredWindow(TRUE);
    OpenKeyMenu(menu, 2, 300, 40);
    menu.ShowWindow(SW_HIDE);
    menu.PushPictureWhileHidden();
    // Changed while hidden, and by a path that asks for no repaint: only what is composed when
    // the menu comes back can know of it.
    menu.GetPaintManager()->SetBackColor(Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0xFFFF0000));
    const CPoint at(kHostX + 60, kHostY + 200);
    menu.ShowPaintedAt(at);
    // Inside the background, left of the rows' text.
    const int x = at.x + 4, y = at.y + RowMiddle(1);
    EXPECT_TRUE(qxtest::PumpUntil([&] { return ScreenPixel(x, y) == 0xFF0000; }, kWait))
        << "the menu came back with the picture it was given before: " << std::hex << ScreenPixel(x, y);

    // Unchanged since it was put away: it comes back as it was.
    menu.ShowWindow(SW_HIDE);
    menu.PushPictureWhileHidden();
    // Moved 100 pixels right so the old position cannot satisfy the check.
    menu.ShowPaintedAt(CPoint(at.x + 100, at.y));
    EXPECT_TRUE(qxtest::PumpUntil([&] { return ScreenPixel(x + 100, y) == 0xFF0000; }, kWait))
        << std::hex << ScreenPixel(x + 100, y);
}

// Composes what the screen shows: the host and each menu blended at its place.
bool SaveScreenshot(MenuHost& host, std::vector<QxUI::MMenuWindow*> menus, const wchar_t* name) {
    // The canvas is the size of the host's window rectangle, and menus are placed relative to its
    // top-left corner.
    CRect hostRect = WindowRectOf(host.GetSafeHwnd());
    QxUI::OffScreenSurface canvas;
    if (!host.GetPaintManager()->PaintToSurface(canvas, CRect(0, 0, hostRect.Width(), hostRect.Height()))) return false;
    for (QxUI::MMenuWindow* menu : menus) {
        QxUI::OffScreenSurface s;
        CRect r = WindowRectOf(menu->GetSafeHwnd());
        // Any failed paint ends the whole save with false.
        if (!menu->GetPaintManager()->PaintToSurface(s, CRect(0, 0, r.Width(), r.Height()))) return false;
        // Per-pixel alpha over the canvas with full constant opacity, so each menu's own
        // transparency decides what shows through.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // Menus are blended in list order, so later ones land on top. Example: a menu at screen
        // (140, 130) over a host at (100, 100) is drawn at (40, 30).
        QxUI::MRender::GetAlphaBlend()(canvas.GetDC(), r.left - hostRect.left, r.top - hostRect.top, r.Width(),
                                       r.Height(), s.GetDC(), 0, 0, r.Width(), r.Height(), blend);
    }
    QxUI::OffScreenSurface::Flush();
    return qxtest::SaveSurfacePng(canvas, qxtest::ScreenshotPath(name), false);
}

TEST_F(MenuTest, ScreenshotOfATwoLevelKeyFunctionMenu) {
    // Skips rather than fails when the generated skin files cannot be copied.
    for (const wchar_t* file : {L"img_menubkg_keyfunc.png", L"img_menu_rowhover.png", L"icon\\icon_arrow_right.png"})
        if (!qxtest::CopyGeneratedSkinFile(file)) GTEST_SKIP() << "the skin is not built (target qx_skin)";
    host.GetPaintManager()->SetBackColor(Gdiplus::Color(0xFF30343C), Gdiplus::Color(0xFF30343C));
    // EXPECT rather than ASSERT: inside the lambda an ASSERT would only return from the lambda,
    // not end the test.
    auto setUp = [&](QxUI::QxKBMenuWnd& menu, CPoint screen) {
        menu.GetPaintManager()->AddTempFont(L"Arial", qxtest::TestFontPath());
        EXPECT_TRUE(menu.Create(host.GetSafeHwnd(), screen, kMenuMessage, QxUI::CString(L"img_menubkg_keyfunc.png"),
                                20, 180, QxUI::BACK_MODE_FRAME));
        EXPECT_TRUE(menu.SetRowHoverImage(L"img_menu_rowhover.png", 0));
    };
    QxUI::QxKBMenuWnd first(&host);
    setUp(first, CPoint(kHostX + 40, kHostY + 30));
    const wchar_t* kinds[] = {L"System", L"Multimedia", L"Macro", L"Mouse", L"Key Combination", L"Lighting"};
    for (UINT i = 0; i < 6; ++i) first.AddMenu(kinds[i], 600 + i, QxUI::CString(), 1, 0);
    // A last plain row with id 0, after the six rows 600 to 605.
    first.AddMenu(L"Default", 0, QxUI::CString(), 0, 0);
    first.ShowWindow(SW_SHOW);
    first.UpdateWindow();
    // Row 1 of the first level is id 601.
    ASSERT_TRUE(qxtest::MoveTo(first.GetSafeHwnd(), 70, RowMiddle(1)));
    ASSERT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_HOVER_ITEM, 601) >= 1; }, kWait));

    // As the program does on a hover: the second level opens beside the hovered row, which
    // keeps its lit look (the checked look) while the pointer is in the second level.
    static_cast<QxUI::MenuItem*>(first.GetControl(601))->SetControlCheck(1);
    QxUI::QxKBMenuWnd second(&host);
    // The 10 and 12 undo the row's inset: the check below expects the second level's left edge to
    // meet the first's right edge, and lifting by 12 matches the top margin.
    CPoint at = first.GetItemScreenPoint(601);
    setUp(second, CPoint(at.x + 10, at.y - 12));
    const wchar_t* media[] = {L"Play/Pause", L"Stop", L"Previous", L"Next", L"Volume +", L"Volume -", L"Mute"};
    for (UINT i = 0; i < 7; ++i) second.AddMenu(media[i], 630 + i, QxUI::CString(), 0, 0);
    // Shown without taking activation, so the first level keeps it.
    second.ShowWindow(SW_SHOWNOACTIVATE);
    second.UpdateWindow();
    // Row 6 of the second level is id 636.
    ASSERT_TRUE(qxtest::MoveTo(second.GetSafeHwnd(), 70, RowMiddle(6)));
    ASSERT_TRUE(qxtest::PumpUntil([&] { return host.Count(QxUI::NOTIFY_HOVER_ITEM, 636) >= 1; }, kWait));
    // Six rows plus "Default" make seven: 12 + 7 × 36 + 12 = 276.
    EXPECT_EQ(WindowRectOf(first.GetSafeHwnd()).Height(), 276);
    EXPECT_EQ(WindowRectOf(second.GetSafeHwnd()).left, WindowRectOf(first.GetSafeHwnd()).right);
    EXPECT_TRUE(::IsWindowVisible(first.GetSafeHwnd())) << "the first level stays open beside the second";
    EXPECT_TRUE(SaveScreenshot(host, {&first, &second}, L"menu_two_levels.png"));
}

}  // namespace
