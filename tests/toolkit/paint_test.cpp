// The paint cycle through real windows: background, controls, dirty rectangles, layered
// windows, overlays, and a screenshot of a test dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/toolkit/support/gtest_printers.h"
#include "tests/toolkit/support/buffer_png.h"
#include "tests/toolkit/support/recording_dialog.h"
#include "tests/toolkit/support/test_controls.h"
#include "tests/toolkit/support/test_images.h"
#include "tests/toolkit/support/toolkit_test_environment.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"

namespace {

using QxUI::CPoint;
using QxUI::CRect;
using qxtest::ImageControl;
using qxtest::ProbeControl;
using qxtest::RecordingDialog;
using qxtest::TextControl;

// Sums the absolute differences of the blue, green and red bytes and ignores alpha; for example,
// 0xFF102030 against 0xFF122E30 gives 0 + 14 + 2 = 16.
int Distance(DWORD a, DWORD b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
}
// Because Distance skips the top byte, a pixel that differs from the expected colour only in alpha
// still matches, and a tolerance of 0 demands an exact RGB match.
MATCHER_P2(NearColour, expected, tolerance, "") { return Distance(arg, expected) <= tolerance; }

// Background: a vertical blue-grey gradient with a 12-pixel darker frame.
bool WriteBackground() {
    // Makes a 120x120 image whose outer 12 pixels on every side are the flat frame colour. Inside
    // the frame, v = 0x40 + y sets blue, three quarters of v sets green and half of v sets red. At
    // row 60, v = 0x7C, which gives 0xFF3E5D7C, the value the own-size test reads.
    return qxtest::WriteSkinPng(L"test_background.png", 120, 120, [](int x, int y) -> DWORD {
        if (x < 12 || y < 12 || x >= 108 || y >= 108) return 0xFF28313C;
        int v = 0x40 + y;
        return 0xFF000000u | (v / 2) << 16 | (v * 3 / 4) << 8 | v;
    });
}

// Each test starts from freshly written skin images. TearDown destroys the dialog and pumps the
// queue, so its pending messages are handled before the next test creates a window. frame is the
// surface every PaintToSurface call here draws into.
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteBackground());
        // Colours for the two states of the button strip: the tests read the first as the idle
        // look and the second as the hovered look.
        const DWORD states[2] = {0xFFE08020, 0xFF20C0E0};
        ASSERT_TRUE(qxtest::WriteStateStrip(L"test_button.png", 64, 32, 2, states));
    }
    void TearDown() override {
        dialog.DestroyWindow();
        qxtest::PumpMessages();
    }
    QxUI::PaintManager& Manager() { return *dialog.GetPaintManager(); }
    RecordingDialog dialog;
    QxUI::OffScreenSurface frame;
};

// SetBackColor takes the inner colour first and the border colour second. The border is one pixel
// wide, so (0, 0) and (99, 40) show the border colour while (1, 1) already shows the inner colour.
TEST_F(PaintTest, DefaultBackgroundIsTheFramedFill) {
    ASSERT_NE(dialog.CreateAt(50, 50, 100, 80), nullptr);
    Manager().SetBackColor(Gdiplus::Color(0xFF102030), Gdiplus::Color(0xFFA0B0C0));
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 100, 80)));
    EXPECT_THAT(frame.GetPixel(0, 0), NearColour(0xFFA0B0C0, 2));
    EXPECT_THAT(frame.GetPixel(99, 40), NearColour(0xFFA0B0C0, 2));
    EXPECT_THAT(frame.GetPixel(1, 1), NearColour(0xFF102030, 2));
    EXPECT_THAT(frame.GetPixel(50, 40), NearColour(0xFF102030, 2));
}

// The framed fill is written from two values GDI+ makes on a small sample; it must equal, pixel
// for pixel, the two GDI+ fills it stands for (border over transparent black, inner over that),
// translucent colours and windows too narrow for an inside included.
TEST_F(PaintTest, FramedFillEqualsTheTwoGdiplusFillsPixelForPixel) {
    struct Case {
        int width, height;
        Gdiplus::ARGB inner, border;
    };
    // The cases cover an opaque pair, translucent pairs, a fully transparent border, a 3x3 window
    // with one inner pixel, and a 2-pixel-wide window where the inner fill has zero width.
    const Case cases[] = {
        {100, 80, 0xFF102030, 0xFFA0B0C0}, {37, 23, 0x80FF0000, 0x80FF0000}, {64, 48, 0xC8EBEBEB, 0xC8EBEBEB},
        {40, 30, 0x40123456, 0x00FFFFFF},  {3, 3, 0x11223344, 0xEE998877},   {2, 9, 0xFF00FF00, 0x7F0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << std::hex << " inner " << c.inner
                                          << " border " << c.border);
        RecordingDialog window;
        ASSERT_NE(window.CreateAt(50, 50, c.width, c.height), nullptr);
        CRect client;
        window.GetClientRect(&client);
        window.GetPaintManager()->SetBackColor(Gdiplus::Color(c.inner), Gdiplus::Color(c.border));
        QxUI::OffScreenSurface composed;
        ASSERT_TRUE(window.GetPaintManager()->PaintToSurface(composed, client));

        // The reference is cleared to transparent black and then filled the way the comment above
        // describes, first the border over the whole client area and then the inner colour inset
        // by one pixel.
        QxUI::OffScreenSurface reference;
        ASSERT_TRUE(reference.Resize(nullptr, client.Width(), client.Height()));
        reference.Clear(client);
        {
            Gdiplus::Graphics g(reference.GetDC());
            Gdiplus::SolidBrush border{Gdiplus::Color(c.border)};
            g.FillRectangle(&border, 0, 0, client.Width(), client.Height());
            Gdiplus::SolidBrush inner{Gdiplus::Color(c.inner)};
            g.FillRectangle(&inner, 1, 1, client.Width() - 2, client.Height() - 2);
        }
        QxUI::OffScreenSurface::Flush();
        // The post-increment reports only the first differing pixel, while differing still counts
        // every mismatch for the final check.
        int differing = 0;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                if (composed.GetPixel(x, y) != reference.GetPixel(x, y) && differing++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex
                                  << composed.GetPixel(x, y) << " instead of " << reference.GetPixel(x, y);
        EXPECT_EQ(differing, 0);
        // Each case uses its own window, which is destroyed and whose messages are pumped before
        // the next case begins.
        window.DestroyWindow();
        qxtest::PumpMessages();
    }
}

TEST_F(PaintTest, BackgroundImageAsFrameAndControlsOnTop) {
    ASSERT_NE(dialog.CreateAt(50, 50, 300, 200), nullptr);
    ASSERT_TRUE(dialog.LoadBKImage(L"test_background.png"));
    dialog.SetBackMode(QxUI::BACK_MODE_FRAME, 12);
    Manager().AddControl(1, new ProbeControl(&dialog, 7, CRect(100, 80, 140, 120)));
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 300, 200)));
    EXPECT_THAT(frame.GetPixel(5, 100), NearColour(0xFF28313C, 6));    // frame edge, stretched
    EXPECT_THAT(frame.GetPixel(294, 195), NearColour(0xFF28313C, 6));  // bottom-right corner
    EXPECT_THAT(frame.GetPixel(120, 100), NearColour(ProbeControl::kNormal, 2));
}

// The 120x120 image is drawn unscaled from the origin, so (60, 60) reads the gradient worked out
// in WriteBackground and (200, 150) falls outside the image.
TEST_F(PaintTest, BackgroundImageAtItsOwnSize) {
    ASSERT_NE(dialog.CreateAt(50, 50, 300, 200), nullptr);
    ASSERT_TRUE(dialog.LoadBKImage(L"test_background.png"));
    dialog.SetBackMode(QxUI::BACK_MODE_ORIGIN, 0);
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 300, 200)));
    EXPECT_THAT(frame.GetPixel(60, 60), NearColour(0xFF3E5D7C, 10));  // gradient at row 60
    EXPECT_EQ(frame.GetPixel(200, 150), 0u);                          // beyond the image: transparent black
    EXPECT_FALSE(dialog.LoadBKImage(L"missing_background.png"));
}

// The first paint covers the whole client area. The second is limited to the left control's
// rectangle: only the left control draws again, and the right control's pixels keep the colour
// from the first paint even though its hot flag changed.
TEST_F(PaintTest, OnlyTheDirtyRectangleIsRepainted) {
    ASSERT_NE(dialog.CreateAt(50, 50, 300, 200), nullptr);
    auto* left = new ProbeControl(&dialog, 1, CRect(10, 10, 60, 60));
    auto* right = new ProbeControl(&dialog, 2, CRect(200, 10, 250, 60));
    Manager().AddControl(1, left);
    Manager().AddControl(1, right);
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 300, 200)));
    int leftDraws = left->draws, rightDraws = right->draws;
    left->hot = true;
    right->hot = true;  // changed without a repaint request
    ASSERT_TRUE(Manager().PaintToSurface(frame, left->GetRect()));
    EXPECT_EQ(left->draws, leftDraws + 1);
    EXPECT_EQ(right->draws, rightDraws);  // outside the dirty rectangle: not touched
    EXPECT_THAT(frame.GetPixel(30, 30), NearColour(ProbeControl::kHot, 2));
    EXPECT_THAT(frame.GetPixel(220, 30), NearColour(ProbeControl::kNormal, 2));
}

// The button spans 20..52, so (36, 36) is its centre. The real cursor is moved there as well,
// converted to screen coordinates, before the WM_MOUSEMOVE is sent.
TEST_F(PaintTest, HoverChangesTheImageStateOnScreen) {
    ASSERT_NE(dialog.CreateAt(50, 50, 200, 100), nullptr);
    auto* button = new ImageControl(&dialog, 3, CRect(20, 20, 52, 52), L"test_button.png", 2);
    Manager().AddControl(1, button);
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 200, 100)));
    EXPECT_THAT(frame.GetPixel(36, 36), NearColour(0xFFE08020, 4));
    POINT screen = {36, 36};
    ::ClientToScreen(dialog.GetSafeHwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    dialog.SendMessageW(WM_MOUSEMOVE, 0, MAKELPARAM(36, 36));
    EXPECT_EQ(button->state, 1);
    EXPECT_FALSE(button->GetUpdate());  // the repaint request dropped its cache
    ASSERT_TRUE(Manager().PaintToSurface(frame, button->GetRect()));
    EXPECT_THAT(frame.GetPixel(36, 36), NearColour(0xFF20C0E0, 4));
    // A second paint of the same rectangle, with no new repaint request, must reuse the cached
    // image instead of rendering again.
    int renders = button->renders;
    ASSERT_TRUE(Manager().PaintToSurface(frame, button->GetRect()));
    EXPECT_EQ(button->renders, renders);  // cache valid: copied, not re-rendered
}

// Red at alpha 0x80 drawn over itself covers 75 %, so both alpha and premultiplied red come out
// near 0xC0. The opaque probe control keeps alpha 0xFF at (20, 20).
TEST_F(PaintTest, LayeredWindowKeepsPerPixelAlpha) {
    ASSERT_NE(dialog.CreateAt(50, 50, 120, 80), nullptr);
    dialog.SetLayeredWindow(TRUE);
    Manager().SetBackColor(Gdiplus::Color(0x80FF0000), Gdiplus::Color(0x80FF0000));
    Manager().AddControl(1, new ProbeControl(&dialog, 4, CRect(10, 10, 30, 30)));
    // In layered mode the whole client area is drawn, whatever the dirty rectangle.
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 1, 1)));
    // Border fill at alpha 0x80, inner fill at 0x80 over it: 0.5 + 0.5 * 0.5 = 0.75.
    DWORD translucent = frame.GetPixel(80, 60);
    EXPECT_NEAR(static_cast<int>(translucent >> 24), 0xC0, 2);
    EXPECT_NEAR(static_cast<int>((translucent >> 16) & 0xFF), 0xC0, 2);  // premultiplied red
    EXPECT_NEAR(static_cast<int>(frame.GetPixel(0, 0) >> 24), 0x80, 2);  // the 1-pixel border alone
    EXPECT_EQ(frame.GetPixel(20, 20) >> 24, 0xFFu);
    // A real paint pushes it with UpdateLayeredWindow.
    dialog.InvalidateRect(CRect(0, 0, 120, 80), FALSE);
    ::UpdateWindow(dialog.GetSafeHwnd());
    // Only the layered style is checked after the real paint; the pixels pushed to the screen are
    // not read back.
    EXPECT_TRUE(dialog.GetExStyle() & WS_EX_LAYERED);
}

// The expected overlay box is 200 wide and centred: (300 - 200) / 2 = 50 to 250. Its bottom sits 2
// pixels above the client bottom at 198, and it is 58 tall.
TEST_F(PaintTest, MessageOverlayIsDrawnOverTheContent) {
    ASSERT_NE(dialog.CreateAt(50, 50, 300, 200), nullptr);
    Manager().AddTempFont(L"Arial", qxtest::TestFontPath());
    Manager().SetBackColor(Gdiplus::Color(0xFF000000), Gdiplus::Color(0xFF000000));
    dialog.SetMessage(L"Set Successful!", CRect(), QxUI::MSG_INFO);
    CRect r = Manager().GetOverlayRect();
    EXPECT_EQ(r, CRect(50, 140, 250, 198));  // 200 wide, near the bottom edge
    EXPECT_EQ(Manager().GetOverlayAlpha(), 255);
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 300, 200)));
    EXPECT_THAT(frame.GetPixel(51, 141), NearColour(0xFFE6E6E6, 2));  // 2-pixel frame
    EXPECT_THAT(frame.GetPixel(240, 190), NearColour(0xFFFEFEFE, 2));
    // Counts pixels whose blue byte is under 0x60 in the overlay's left part, 5 pixels inside its
    // edges, as evidence that dark text was drawn. The window background outside the overlay must
    // stay exactly black.
    int dark = 0;
    for (int y = r.top + 5; y < r.bottom - 5; ++y)
        for (int x = r.left + 5; x < r.left + 120; ++x)
            if ((frame.GetPixel(x, y) & 0xFF) < 0x60) ++dark;
    EXPECT_GT(dark, 30);  // the text
    EXPECT_THAT(frame.GetPixel(20, 20), NearColour(0xFF000000, 0));
}

// From 0, a target of 4 differs by 4 and is shown at once. From 4, a target of 50 differs by 46
// and is reached only through timer steps, so the message pump must run. The progress overlay
// spans the full 300-pixel width.
TEST_F(PaintTest, ProgressOverlayJumpsSmallStepsAndAnimatesLargeOnes) {
    ASSERT_NE(dialog.CreateAt(50, 50, 300, 200), nullptr);
    dialog.SetProgress(4, L"Updating", CRect());
    EXPECT_EQ(Manager().GetProgressShown(), 4);  // within 6 of the shown value: at once
    dialog.SetProgress(50, L"Updating", CRect());
    EXPECT_EQ(Manager().GetProgressShown(), 4);  // animated by timer 99
    EXPECT_TRUE(qxtest::PumpUntil([&] { return Manager().GetProgressShown() == 50; }));
    EXPECT_EQ(Manager().GetOverlayRect(), CRect(0, 140, 300, 198));
}

// The screenshot people look at: a test dialog with a background image, image and probe
// controls, Latin and Chinese text in the skin font and a rounded badge.
class BadgeControl : public QxUI::MControl {
public:
    BadgeControl(QxUI::MObject* parent, UINT id, CRect rect) : MControl(parent, id, rect, TRUE, TRUE, FALSE) {}
    // The outline is drawn one pixel short in width and height so its stroke stays within the
    // rectangle. The gradient bar below it is 6 pixels tall and inset 10 pixels from each side.
    void DrawControl(HDC& hdc, CRect) override {
        Gdiplus::Graphics g(hdc);
        CRect r = GetRect();
        QxUI::MRender::DrawRoundRectange(g, static_cast<float>(r.left), static_cast<float>(r.top),
                                         static_cast<float>(r.Width() - 1), static_cast<float>(r.Height() - 1), 4,
                                         Gdiplus::Color(0xFFFFFFFF), 1.5f, true, Gdiplus::Color(0xFECA5100));
        QxUI::MRender::DrawGradient(hdc, CRect(r.left + 10, r.bottom - 12, r.right - 10, r.bottom - 6), 0xFFFFE100,
                                    0xFFCA5100, false, 32);
    }
};

TEST_F(PaintTest, ScreenshotOfATestDialog) {
    ASSERT_NE(dialog.CreateAt(40, 40, 480, 300), nullptr);
    Manager().AddTempFont(L"Arial", qxtest::TestFontPath());
    ASSERT_TRUE(dialog.LoadBKImage(L"test_background.png"));
    dialog.SetBackMode(QxUI::BACK_MODE_FRAME, 12);
    Manager().AddControl(1, new TextControl(&dialog, 20, CRect(30, 24, 450, 60), L"QxKB Keyboard Settings", 24,
                                            0xFFFFFFFF));
    Manager().AddControl(1, new TextControl(&dialog, 21, CRect(30, 62, 450, 96),
                                            L"\u952E\u76D8\u8BBE\u7F6E \u00B7 Profile A \u914D\u7F6E", 20, 0xFFFFE100));
    // Images are placed 74 pixels apart and alternate between state 0 and state 1. The first spans
    // 30..94, so x = 62 is its centre; the second spans 104..168, so x = 136 is its centre. The
    // pixel checks below rely on this.
    for (int i = 0; i < 5; ++i) {
        auto* image = new ImageControl(&dialog, 30 + i, CRect(30 + i * 74, 120, 94 + i * 74, 152), L"test_button.png", 2);
        image->state = i % 2;
        Manager().AddControl(1, image);
    }
    auto* probe = new ProbeControl(&dialog, 40, CRect(30, 180, 150, 220));
    probe->hot = true;
    Manager().AddControl(1, probe);
    Manager().AddControl(1, new ProbeControl(&dialog, 41, CRect(170, 180, 290, 220)));
    Manager().AddControl(1, new BadgeControl(&dialog, 42, CRect(310, 176, 450, 226)));
    Manager().AddControl(1, new TextControl(&dialog, 43, CRect(30, 236, 450, 270),
                                            L"Set Successful! \u8BBE\u7F6E\u6210\u529F\uFF01", 16, 0xFFE8F0F8));
    // The window is saved as a PNG first and painted again into frame for the pixel checks; the
    // last check confirms the PNG file exists.
    QxUI::CString path = qxtest::ScreenshotPath(L"toolkit_dialog.png");
    ASSERT_TRUE(qxtest::SaveWindowPng(Manager(), path));
    ASSERT_TRUE(Manager().PaintToSurface(frame, CRect(0, 0, 480, 300)));
    // (60, 200) lies inside the hot probe control, which spans 30..150 by 180..220.
    EXPECT_THAT(frame.GetPixel(60, 200), NearColour(ProbeControl::kHot, 2));
    EXPECT_THAT(frame.GetPixel(62, 136), NearColour(0xFFE08020, 6));
    EXPECT_THAT(frame.GetPixel(136, 136), NearColour(0xFF20C0E0, 6));
    EXPECT_NE(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
