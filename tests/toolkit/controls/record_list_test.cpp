// The macro record list driven as a user drives it: real pointer, wheel and keys, checked by the
// notifications its owner receives and by the pixels it paints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/toolkit/support/real_input.h"
#include "tests/toolkit/support/recording_dialog.h"
#include "tests/toolkit/support/toolkit_test_environment.h"
#include "toolkit/controls/c_record_list.h"
#include "toolkit/controls/c_scroll_vertical.h"
#include "toolkit/core/paint_manager.h"
#include "toolkit/core/ui_notify.h"

namespace {

using QxUI::CRecordList;
using QxUI::CRect;

// The id the list is created with; WaitFor and Count keep only notifications carrying it, so notes
// that arrive under any other id are not counted.
constexpr UINT kListId = 35;
constexpr DWORD kBackground = 0xF0F0F0;
constexpr DWORD kRowFill = 0x479CFC;
// With 30-pixel rows, six rows (180 pixels) fit the 200-pixel height and a seventh (210) does not.
// Unscrolled, row i spans y 40 + 30·i to 70 + 30·i.
const CRect kList(40, 40, 240, 240);  // 200 x 200, rows of 30

// Compares the three low bytes channel by channel and ignores the top byte, so alpha never
// matters. For example, 0x479CFC against 0x4A99FC differs by 3, 3 and 0, which passes the default
// tolerance of 6.
bool Near(DWORD a, DWORD b, int tolerance = 6) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class RecordListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assert in SetUp ends the test before its body runs. The background is set before
        // the list exists, so every probe of an empty area compares against kBackground.
        ASSERT_NE(dialog.CreateAt(100, 100, 400, 320), nullptr);
        manager()->SetBackColor(Gdiplus::Color(0xFF000000 | kBackground), Gdiplus::Color(0xFF000000 | kBackground));
        manager()->AddTempFont(L"Arial", qxtest::TestFontPath());
        // The list is created with an empty rect and placed afterwards. dynamic_cast yields
        // nullptr if the factory returns some other type, and the next assert stops on that.
        list = dynamic_cast<CRecordList*>(dialog.CreateControl(L"CRecordList", kListId, CRect(), L"", 1, 1));
        ASSERT_NE(list, nullptr);
        list->SetRect(kList);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        qxtest::PumpMessages();
    }
    QxUI::PaintManager* manager() { return dialog.GetPaintManager(); }
    HWND hwnd() { return dialog.GetSafeHwnd(); }
    // Row i gets the text "Step i", the data i and i % 3 as its last argument. Pumping lets queued
    // window messages run before any pixel is probed.
    void AddSteps(int n) {
        for (int i = 0; i < n; ++i) list->AddString((L"Step " + std::to_wstring(i)).c_str(), static_cast<long>(i), i % 3);
        qxtest::PumpMessages();
    }
    // Each call paints the whole 400 x 320 client into a fresh surface and masks off the top byte.
    // A probe therefore always shows the list's current state, at the cost of a full paint.
    DWORD PixelAt(int x, int y) {
        QxUI::OffScreenSurface surface;
        manager()->PaintToSurface(surface, CRect(0, 0, 400, 320));
        return surface.GetPixel(x, y) & 0x00FFFFFF;
    }
    // A point of row `i` (unscrolled) clear of its text.
    static QxUI::CPoint RowPoint(int i) { return QxUI::CPoint(kList.left + 150, kList.top + i * 30 + 15); }
    // The probe point is 150 pixels into the row, past its text. Hover and selection are both
    // expected to paint this same fill, so the check serves for either.
    bool RowFilled(int i) {
        QxUI::CPoint p = RowPoint(i);
        return Near(PixelAt(p.x, p.y), kRowFill);
    }
    // Waits for the next notification `code` after the first `from` notifications.
    const qxtest::RecordingDialog::Notification* WaitFor(UINT code, size_t from = 0) {
        const qxtest::RecordingDialog::Notification* found = nullptr;
        // The predicate is rechecked while messages pump, until it holds or the 5000 limit runs
        // out. On timeout `found` stays nullptr, which the callers assert against.
        qxtest::PumpUntil(
            [&] {
                // Starting at `from` lets a caller pass the size taken before its action, so an
                // older note with the same code is not mistaken for the new one.
                for (size_t i = from; i < dialog.notifications.size(); ++i)
                    if (dialog.notifications[i].id == kListId && dialog.notifications[i].code == code) {
                        found = &dialog.notifications[i];
                        return true;
                    }
                return false;
            },
            5000);
        return found;
    }
    // Counts every matching notification since the test began. Tests compare a count taken before
    // an action with one taken after, to show that the action sent nothing.
    size_t Count(UINT code) const {
        size_t n = 0;
        for (const auto& note : dialog.notifications)
            if (note.id == kListId && note.code == code) ++n;
        return n;
    }
    qxtest::RecordingDialog dialog;
    CRecordList* list = nullptr;
};

TEST_F(RecordListTest, InsertStringIndexRules) {
    // An index of 0 is refused while the list is empty, and the refused insert adds no row.
    EXPECT_EQ(list->InsertString(0, L"refused", 0, 1), -1) << "index 0 of an empty list";
    EXPECT_EQ(list->GetItemCount(), 0);
    // Index -1 appends, so on an empty list it answers 0.
    EXPECT_EQ(list->InsertString(-1, L"first", 0, 1), 0);
    EXPECT_EQ(list->AddString(L"second", 2L, 1), 1);
    EXPECT_EQ(list->AddString(L"third", 2), 2);
    // Inserting before row 0 answers the new last index, not 0.
    EXPECT_EQ(list->InsertString(0, L"new", 2, 9), 3);
    // The row inserted "before row 0" really lands at the top and pushes "first" down to row 1.
    EXPECT_EQ(std::wstring(list->GetItemText(0)), L"new");
    EXPECT_EQ(std::wstring(list->GetItemText(1)), L"first");
    // With four rows, the accepted indices are -1 and 0 to 3. Index 4 equals the count and is
    // refused, just like -2 and 100.
    for (int bad : {4, -2, 100}) EXPECT_EQ(list->InsertString(bad, L"x", 0, 0), -1) << bad;
    // A null text is accepted and read back as an empty string.
    EXPECT_EQ(list->InsertString(-1, nullptr, 0, 5), 4);
    EXPECT_EQ(std::wstring(list->GetItemText(4)), L"");
    EXPECT_EQ(list->GetItemCount(), 5);

    // Every other index-taking operation refuses outside the list without touching a row.
    EXPECT_EQ(list->DeleteItem(5), 0);
    EXPECT_EQ(list->DeleteItem(-1), 0);
    EXPECT_EQ(list->GetItemData(5), 0);
    EXPECT_EQ(list->SetItemData(-1, 3), 0);
    EXPECT_EQ(list->ModifyItemString(7, L"x"), 0);
    EXPECT_EQ(std::wstring(list->GetItemText(-3)), L"");
    EXPECT_EQ(list->SetCurSel(5), 0);
    // -1 is accepted as a request for no selection, while 5 is refused.
    EXPECT_EQ(list->SetCurSel(-1), 1);
    // One end of the swap is out of range, so the order is left as it was; the text of row 0 shows
    // this.
    list->SwapItem(0, 9);
    EXPECT_EQ(std::wstring(list->GetItemText(0)), L"new");
    EXPECT_EQ(list->FindString(L"FIRST"), -1) << "case-sensitive";
    EXPECT_EQ(list->FindString(L"first"), 1);
    // Row 4 is the one inserted with a null text and 5 as its last argument.
    EXPECT_EQ(list->FindItemData(5), 4);
    EXPECT_EQ(list->SetCurData(9), 0);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(list->GetItemRect(0).IsRectEmpty());
    // Deleting row 0, which is the selected row, leaves no selection rather than moving it to a
    // neighbouring row.
    EXPECT_EQ(list->DeleteItem(0), 1);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(RecordListTest, ScrollBarShowsAtSevenRowsNotAtSix) {
    QxUI::CScrollVertical* bar = list->GetScrollVertical();
    AddSteps(6);  // 180 of 200 pixels
    EXPECT_FALSE(bar->IsVisible());
    // The probe sits 3 pixels inside the list's right edge, where the bar strip is drawn once the
    // bar shows.
    QxUI::CPoint barPoint(kList.right - 3, kList.top + 20);
    DWORD without = PixelAt(barPoint.x, barPoint.y);
    EXPECT_TRUE(Near(without, kBackground)) << std::hex << without;
    list->AddString(L"Step 6", 6L, 0);  // 210 pixels
    EXPECT_TRUE(bar->IsVisible());
    // The range equals the full height of the rows: 7 × 30 = 210.
    EXPECT_EQ(bar->GetScrollMaxRange(), 210);
    CRect thumb = bar->GetThumbRect();
    // The thumb centre is read on the same strip column and must differ from the colour that strip
    // had while the bar was hidden.
    EXPECT_NE(PixelAt(kList.right - 3, thumb.CenterPoint().y), without) << "the bar is drawn over the strip";
    // Going back to six rows hides the bar again, and clearing every row keeps it hidden.
    EXPECT_EQ(list->DeleteItem(6), 1);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(list->DeleteAllItems(), 1);
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(RecordListTest, HoverAndSelectionLooks) {
    AddSteps(5);
    // The pointer moves for real, and the hover repaint arrives through messages, hence the wait.
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), RowPoint(2)));
    EXPECT_TRUE(qxtest::PumpUntil([&] { return RowFilled(2); }, 5000)) << "the hovered row is filled";
    EXPECT_TRUE(Near(PixelAt(RowPoint(1).x, RowPoint(1).y), kBackground));

    ASSERT_TRUE(qxtest::ClickAt(hwnd(), RowPoint(4).x, RowPoint(4).y));
    auto* press = WaitFor(QxUI::NOTIFY_PRESS);
    ASSERT_NE(press, nullptr);
    // wParam carries the index of the pressed row.
    EXPECT_EQ(static_cast<int>(press->wParam), 4);
    EXPECT_TRUE(RowFilled(4));
    // The click moved the pointer onto row 4, so row 2 is no longer under it.
    EXPECT_FALSE(RowFilled(2)) << "the hover moved on";

    // The selection stays filled while another row is hovered.
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), RowPoint(0)));
    EXPECT_TRUE(qxtest::PumpUntil([&] { return RowFilled(0); }, 5000));
    EXPECT_TRUE(RowFilled(4));

    // A press below the last row reports no row and clears the selection.
    size_t before = dialog.notifications.size();
    // y = 40 + 150 + 20 = 210. This is inside the list, whose bottom is 240, but below row 4,
    // which ends at 190.
    ASSERT_TRUE(qxtest::ClickAt(hwnd(), kList.left + 100, kList.top + 5 * 30 + 20));
    // Passing `before` skips the earlier press on row 4.
    auto* empty = WaitFor(QxUI::NOTIFY_PRESS, before);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(static_cast<int>(empty->wParam), -1);
    EXPECT_FALSE(RowFilled(4));
    EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(RecordListTest, DoubleClickNotifiesTheSelectedRow) {
    AddSteps(5);
    // A double click on row 3 must both report that row and leave it selected.
    ASSERT_TRUE(qxtest::DoubleClickAt(hwnd(), RowPoint(3).x, RowPoint(3).y));
    auto* dbl = WaitFor(QxUI::NOTIFY_DBLCLK);
    ASSERT_NE(dbl, nullptr);
    EXPECT_EQ(static_cast<int>(dbl->wParam), 3);
    EXPECT_TRUE(RowFilled(3));
}

TEST_F(RecordListTest, RightReleaseOnARowReportsIt) {
    AddSteps(5);
    // The last argument picks button 3, the button this test treats as the right one.
    ASSERT_TRUE(qxtest::ClickAt(hwnd(), RowPoint(1).x, RowPoint(1).y, 3));
    auto* right = WaitFor(QxUI::NOTIFY_RCLICK);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(static_cast<int>(right->wParam), 1);
    // The selection changes asynchronously after the right release, so the test pumps until it
    // reads 1.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return list->GetCurSel() == 1; }, 2000));
    // Below the last row: nothing to report, and the selection follows the (empty) hover.
    size_t before = Count(QxUI::NOTIFY_RCLICK);
    // The same empty point as in the hover test, at y 210, below the fifth row.
    ASSERT_TRUE(qxtest::ClickAt(hwnd(), kList.left + 100, kList.top + 5 * 30 + 20, 3));
    EXPECT_TRUE(qxtest::PumpUntil([&] { return !RowFilled(1); }, 5000));
    // An unchanged count proves that no right-click note was sent for the empty area.
    EXPECT_EQ(Count(QxUI::NOTIFY_RCLICK), before);
    EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(RecordListTest, WheelScrollsOnlyWhatDoesNotFit) {
    AddSteps(5);
    // Five rows take 150 of 200 pixels, so the direct scroll call reports 0, meaning nothing was
    // done.
    EXPECT_EQ(list->OnControlScroll(1, 1, RowPoint(1)), 0) << "five rows fit: nothing to scroll";
    list->DeleteAllItems();
    // Twenty rows are 600 pixels, far beyond the 200 shown.
    AddSteps(20);
    // Selecting row 0 fills the strip at the list's top for as long as row 0 is in view.
    list->SetCurSel(0);
    QxUI::CPoint top(kList.left + 150, kList.top + 5);
    EXPECT_TRUE(Near(PixelAt(top.x, top.y), kRowFill));
    // The pointer is moved onto the list before the wheel is turned.
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), RowPoint(5)));
    ASSERT_TRUE(qxtest::Wheel(-1));  // towards the user: down
    // One notch towards the user is expected to move the position by 100.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return list->GetScrollVertical()->GetScrollCurrentPos() == 100; }, 5000));
    EXPECT_TRUE(Near(PixelAt(top.x, top.y), kBackground)) << "row 0 scrolled away";
    ASSERT_TRUE(qxtest::Wheel(-20));
    // Twenty more notches would go far past 600; the position is expected to stop at 600.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return list->GetScrollVertical()->GetScrollCurrentPos() == 600; }, 5000));
    ASSERT_TRUE(qxtest::Wheel(30));
    // Thirty notches the other way must stop at 0, not below it.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return list->GetScrollVertical()->GetScrollCurrentPos() == 0; }, 5000));
    EXPECT_TRUE(Near(PixelAt(top.x, top.y), kRowFill)) << "row 0 is back at the top";
}

TEST_F(RecordListTest, DraggingTheBarScrollsAndIsPassedOn) {
    AddSteps(20);
    list->SetCurSel(0);
    QxUI::CPoint top(kList.left + 150, kList.top + 5);
    ASSERT_TRUE(Near(PixelAt(top.x, top.y), kRowFill));
    // The thumb rect is passed straight to MoveTo below, so the test takes it as client
    // coordinates of the window.
    CRect thumb = list->GetScrollVertical()->GetThumbRect();
    ASSERT_FALSE(thumb.IsRectEmpty());
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), thumb.CenterPoint()));
    ASSERT_TRUE(qxtest::ButtonDown(1));
    // The thumb is dragged 40 pixels down with the left button held.
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), thumb.CenterPoint().x, thumb.CenterPoint().y + 40));
    ASSERT_TRUE(qxtest::ButtonUp(1));
    // The bar's own notification reaches the owner unchanged, under the bar's id.
    bool passedOn = qxtest::PumpUntil(
        [&] {
            // The note is looked for under id 1, not under kListId, and its wParam must be
            // positive.
            for (const auto& n : dialog.notifications)
                if (n.id == 1 && n.code == QxUI::NOTIFY_VALUE && n.wParam > 0) return true;
            return false;
        },
        5000);
    EXPECT_TRUE(passedOn);
    EXPECT_TRUE(qxtest::PumpUntil([&] { return Near(PixelAt(top.x, top.y), kBackground); }, 5000))
        << "row 0 scrolled away with the thumb";
}

TEST_F(RecordListTest, DragImageIsTheHoveredRow) {
    AddSteps(3);
    // While no row is under the pointer there is nothing to drag, and the answer is nullptr.
    EXPECT_EQ(list->GetDropBitmap(), nullptr) << "no row hovered";
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), RowPoint(1)));
    ASSERT_TRUE(qxtest::PumpUntil([&] { return RowFilled(1); }, 5000));
    // The test owns the returned bitmap and frees it with DeleteObject once its size has been
    // checked.
    HBITMAP image = list->GetDropBitmap();
    ASSERT_NE(image, nullptr);
    BITMAP info = {};
    // GetObjectW fills in the bitmap's width and height, and returns zero on failure.
    ASSERT_TRUE(::GetObjectW(image, sizeof(info), &info));
    // "Step 1" is narrower than 160 pixels: text + icon column + margin, a row high.
    EXPECT_GT(info.bmWidth, 40);
    EXPECT_LT(info.bmWidth, 200);
    EXPECT_EQ(info.bmHeight, 30);
    ::DeleteObject(image);
    // Asking for the drag image also selects the hovered row.
    EXPECT_EQ(list->GetCurSel(), 1) << "the dragged row becomes the selection";
}

// A right release outside the list reaches it when the list sits in a panel that passes the
// pointer on to the child it was pressed on.
TEST_F(RecordListTest, RightReleaseOutsideTheListClearsTheSelectionSilently) {
    // The list is taken out of the dialog and made again inside a panel with the same kList rect,
    // so RowPoint and RowFilled still hit it unchanged.
    dialog.GetPaintManager()->RemoveControl(list);
    auto* panel = dynamic_cast<QxUI::MPanel*>(dialog.CreateControl(L"MListBox", 10, CRect(), L"", 1, 1));
    ASSERT_NE(panel, nullptr);
    list = dynamic_cast<CRecordList*>(panel->CreateControl(L"CRecordList", kListId, kList, L"", 1, 1));
    ASSERT_NE(list, nullptr);
    // The panel, from (20, 20) to (380, 300), encloses both the list and the point (320, 270) used
    // below.
    panel->SetRect(CRect(20, 20, 380, 300));
    AddSteps(5);
    ASSERT_TRUE(qxtest::ClickAt(hwnd(), RowPoint(2).x, RowPoint(2).y));
    ASSERT_NE(WaitFor(QxUI::NOTIFY_PRESS), nullptr);
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), RowPoint(0)));
    // Row 2 stays selected while row 0 is hovered, and both must be filled.
    ASSERT_TRUE(qxtest::PumpUntil([&] { return RowFilled(0) && RowFilled(2); }, 5000));

    // The right button is held while the pointer leaves the list but stays within the panel.
    ASSERT_TRUE(qxtest::ButtonDown(3));
    ASSERT_TRUE(qxtest::MoveTo(hwnd(), 320, 270));  // in the panel, outside the list
    ASSERT_TRUE(qxtest::PumpUntil([&] { return !RowFilled(0); }, 5000)) << "the hover left with the pointer";
    ASSERT_TRUE(qxtest::ButtonUp(3));
    // On the release outside the list, the selection takes the hover's value, which is now no row
    // at all.
    EXPECT_TRUE(qxtest::PumpUntil([&] { return !RowFilled(2); }, 5000)) << "the selection became the hover row";
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(Count(QxUI::NOTIFY_RCLICK), 0u);
}

// Finds the first child window of the class the inline editor uses. It returns nullptr until that
// editor has been created.
HWND EditorOf(HWND dialog) { return ::FindWindowExW(dialog, nullptr, L"PnEditWindow", nullptr); }

// Reads at most 63 characters, which is more than the numbers used here need.
std::wstring TextOf(HWND window) {
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

TEST_F(RecordListTest, EditingADelayRowStoresTheTypedNumber) {
    list->AddString(L"Key A down", 0L, 0);
    // Both tests here treat rows added with 2 as their last argument as the delay rows that can be
    // edited.
    list->AddString(L"50", 50L, 2);
    list->AddString(L"Key A up", 2L, 1);
    // The editor is switched on, yet row 0 is not a delay row, so double-clicking it must leave
    // the editor absent or hidden.
    list->EnableShowEdit(1);
    qxtest::PumpMessages();

    // Only delay rows open the editor.
    ASSERT_TRUE(qxtest::DoubleClickAt(hwnd(), RowPoint(0).x, RowPoint(0).y));
    ASSERT_NE(WaitFor(QxUI::NOTIFY_DBLCLK), nullptr);
    HWND editor = EditorOf(hwnd());
    EXPECT_TRUE(!editor || !::IsWindowVisible(editor));

    struct Case {
        const char* typed;
        const wchar_t* stored;
        bool reported;
    };
    // The row's data stays 50 throughout: typing 50 is no change; an emptied editor means 10.
    const Case cases[] = {{"50", L"50", false}, {"", L"10", true}, {"250", L"250", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        size_t before = dialog.notifications.size();
        size_t closed = Count(QxUI::NOTIFY_EDIT_CLOSED);
        // x is 100 pixels left of RowPoint, at 90, well clear of the editor's area at the row's
        // right end, which runs from 174 to 234.
        ASSERT_TRUE(qxtest::DoubleClickAt(hwnd(), RowPoint(1).x - 100, RowPoint(1).y));
        ASSERT_TRUE(qxtest::PumpUntil(
            [&] {
                editor = EditorOf(hwnd());
                // The test waits for focus as well as visibility, because the keystrokes below go
                // to whichever window has the focus.
                return editor && ::IsWindowVisible(editor) && ::GetFocus() == editor;
            },
            5000));
        CRect at;
        ::GetWindowRect(editor, &at);
        ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&at), 2);
        // Worked out: left 240 − 66 = 174, top 40 + 30 + 8 − 1 = 77, right 234, bottom 94. That is
        // a 60 x 17 box, centred on row 1 from (30 − 13) / 2 = 8.
        EXPECT_EQ(at, CRect(kList.right - 5 - 61, kList.top + 30 + (30 - 13) / 2 - 1, kList.right - 5 - 1,
                            kList.top + 30 + (30 - 13) / 2 - 1 + 17));
        // The editor answers its colour message, reflected to it by the window: white on dark.
        HDC dc = ::GetDC(editor);
        // The message goes to the dialog window, and the test checks both the brush it returns and
        // the text colour it leaves set on the editor's DC.
        auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                              reinterpret_cast<LPARAM>(editor)));
        LOGBRUSH fill = {};
        EXPECT_TRUE(brush && ::GetObjectW(brush, sizeof(fill), &fill));
        EXPECT_EQ(fill.lbColor, 0x363B3Eu);
        EXPECT_EQ(::GetTextColor(dc), 0xFFFFFFu);
        ::ReleaseDC(editor, dc);
        std::wstring shown = TextOf(editor);
        // The editor opens with the row's current text, which runs 50, 10 and then 250 across the
        // cases.
        EXPECT_EQ(shown, std::wstring(list->GetItemText(1)));
        // One backspace per shown character empties the editor before typing begins.
        for (size_t i = 0; i < shown.size(); ++i) ASSERT_TRUE(qxtest::KeyPress("BackSpace"));
        ASSERT_TRUE(qxtest::PumpUntil([&] { return TextOf(editor).empty(); }, 5000));
        // In the empty case nothing is typed, so the editor is closed while it is empty.
        if (*c.typed) ASSERT_TRUE(qxtest::TypeText(c.typed));
        // Widening the text character by character is enough because the typed text is plain
        // ASCII.
        std::wstring typed(c.typed, c.typed + std::strlen(c.typed));
        ASSERT_TRUE(qxtest::PumpUntil([&] { return TextOf(editor) == typed; }, 5000));
        // Each change of the text was reported while typing.
        EXPECT_NE(WaitFor(QxUI::NOTIFY_EDIT_CHANGED, before), nullptr);

        // A press elsewhere in the window takes the focus from the list and ends the edit.
        ASSERT_TRUE(qxtest::ClickAt(hwnd(), 320, 290));
        // The click at (320, 290) lies outside the list, so the edit ends there.
        ASSERT_TRUE(qxtest::PumpUntil([&] { return !::IsWindowVisible(editor); }, 5000));
        EXPECT_EQ(std::wstring(list->GetItemText(1)), std::wstring(c.stored));
        // Editing replaces only the row's text; its data stays 50.
        EXPECT_EQ(list->GetItemData(1), 50);
        // A closing note is expected only when the stored text changed, and its lParam names the
        // edited row.
        EXPECT_EQ(Count(QxUI::NOTIFY_EDIT_CLOSED), closed + (c.reported ? 1 : 0));
        if (c.reported) {
            auto* note = WaitFor(QxUI::NOTIFY_EDIT_CLOSED, before);
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->lParam, 1);
        }
    }
}

TEST_F(RecordListTest, ShiftPressExtendsTheSelectionFromTheRowPressedBefore) {
    AddSteps(6);
    // This first plain press makes row 1 the anchor for the shift presses that follow.
    ASSERT_TRUE(qxtest::ClickAt(hwnd(), RowPoint(1).x, RowPoint(1).y));
    ASSERT_NE(WaitFor(QxUI::NOTIFY_PRESS), nullptr);
    struct Case {
        int row;
        bool shift;
        int first, last;
    };
    // Shift extends from the anchor, either way; a plain press starts over at its row.
    const Case cases[] = {{3, true, 1, 3}, {0, true, 0, 1}, {4, false, 4, 4}, {2, true, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const size_t before = dialog.notifications.size();
        // Shift is held across the click, so the press sees the modifier.
        if (c.shift) ASSERT_TRUE(qxtest::KeyDown("shift"));
        ASSERT_TRUE(qxtest::ClickAt(hwnd(), RowPoint(c.row).x, RowPoint(c.row).y));
        if (c.shift) ASSERT_TRUE(qxtest::KeyUp("shift"));
        auto* press = WaitFor(QxUI::NOTIFY_PRESS, before);
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(static_cast<int>(press->wParam), c.row);
        // The -2 starting values show that GetSelRange wrote both outputs.
        int first = -2, last = -2;
        EXPECT_TRUE(list->GetSelRange(first, last));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        // Every row of the range is filled, the others are not (the pointer rests on c.row).
        for (int i = 0; i < 6; ++i) EXPECT_EQ(RowFilled(i), i >= c.first && i <= c.last) << i;
    }
    // Set from the code, and cleared.
    EXPECT_EQ(list->SetSelRange(5, 3), 1);
    int first = 0, last = 0;
    EXPECT_TRUE(list->GetSelRange(first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(list->GetCurSel(), 3);
    // A refused range returns 0, because row 9 is outside the six rows.
    EXPECT_EQ(list->SetSelRange(0, 9), 0) << "a row outside the list";
    // -1 as the first end clears the selection. GetSelRange then answers false and writes -1 to
    // `first`.
    EXPECT_EQ(list->SetSelRange(-1, 2), 1);
    EXPECT_FALSE(list->GetSelRange(first, last));
    EXPECT_EQ(first, -1);
}

TEST_F(RecordListTest, ARowWithAnEditTextEditsThatNumberAndEndsWithEnterOrEscape) {
    for (int i = 0; i < 12; ++i) {
        const std::wstring delay = std::to_wstring(100 + i);
        // Row i shows "i+1  Delay (100+i)" and carries i as its data. SetItemEditText gives it a
        // separate editor text, "100+i".
        list->AddString((std::to_wstring(i + 1) + L"  Delay (" + delay + L")").c_str(), static_cast<long>(i), 2);
        list->SetItemEditText(i, delay.c_str());
    }
    list->EnableShowEdit(1);
    // The limit is 5, and "31000", typed below, is five characters long.
    list->SetEditLimit(5);
    qxtest::PumpMessages();
    // The window takes the keys: a press on it, clear of the list.
    ASSERT_TRUE(qxtest::ClickAt(hwnd(), 320, 290));
    qxtest::PumpMessages();

    struct Case {
        int row;
        const char* typed;
        const char* key;
        const wchar_t* shown;   // the row's text afterwards
        bool reported;
    };
    // Rows 10 and 11 lie below the list's 200 pixels: opening the editor scrolls them into sight.
    const Case cases[] = {
        {1, "31000", "Return", L"31000", true},
        {10, "7", "Escape", L"11  Delay (110)", false},
        {11, "", "Return", L"12  Delay (111)", false},       // nothing typed: left as it was
        {2, "102", "Return", L"3  Delay (102)", false},      // its own number: no change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const size_t closed = Count(QxUI::NOTIFY_EDIT_CLOSED);
        const size_t before = dialog.notifications.size();
        // EditItem opens the editor from code and answers true for a delay row.
        ASSERT_TRUE(list->EditItem(c.row));
        HWND editor = nullptr;
        ASSERT_TRUE(qxtest::PumpUntil(
            [&] {
                editor = EditorOf(hwnd());
                return editor && ::IsWindowVisible(editor) && ::GetFocus() == editor;
            },
            5000));
        // Row 1 opens with "101", for example, and not its whole line.
        EXPECT_EQ(TextOf(editor), std::to_wstring(100 + c.row)) << "the edit text, not the line";
        int first = 0, last = 0;
        // Opening the editor also selects its row.
        EXPECT_TRUE(list->GetSelRange(first, last));
        EXPECT_EQ(first, c.row);
        CRect at;
        ::GetWindowRect(editor, &at);
        ::MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&at), 2);
        EXPECT_GE(at.top, kList.top);
        EXPECT_LE(at.bottom, kList.bottom) << "the row was scrolled into sight";
        // End followed by four backspaces clears a three-digit number, with one press to spare.
        ASSERT_TRUE(qxtest::KeyPress("End"));
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(qxtest::KeyPress("BackSpace"));
        if (*c.typed) ASSERT_TRUE(qxtest::TypeText(c.typed));
        const std::wstring typed(c.typed, c.typed + std::strlen(c.typed));
        ASSERT_TRUE(qxtest::PumpUntil([&] { return TextOf(editor) == typed; }, 5000));
        // Return commits the text and Escape discards it; in both cases the editor must hide and
        // lose the focus.
        ASSERT_TRUE(qxtest::KeyPress(c.key));
        ASSERT_TRUE(qxtest::PumpUntil([&] { return !::IsWindowVisible(editor); }, 5000));
        EXPECT_NE(::GetFocus(), editor);
        // A committed change replaces the row's whole line, so row 1 reads just "31000".
        EXPECT_EQ(std::wstring(list->GetItemText(c.row)), std::wstring(c.shown));
        if (c.reported) {
            auto* note = WaitFor(QxUI::NOTIFY_EDIT_CLOSED, before);
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->lParam, c.row);
        }
        EXPECT_EQ(Count(QxUI::NOTIFY_EDIT_CLOSED), closed + (c.reported ? 1 : 0));
    }
    // Only delay rows open from the code too.
    list->AddString(L"Key A down", 12L, 0);
    // Row 12 was added with 0 as its last argument, so it will not open; row 40 does not exist.
    EXPECT_FALSE(list->EditItem(12));
    EXPECT_FALSE(list->EditItem(40));
}

}  // namespace
