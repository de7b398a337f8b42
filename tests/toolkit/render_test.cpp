// Rendering: images cut into states, frames, alpha, text, gradients and shapes, probed in an
// off-screen buffer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "tests/toolkit/support/gtest_printers.h"
#include "tests/toolkit/support/test_images.h"
#include "tests/toolkit/support/toolkit_test_environment.h"
#include "toolkit/core/m_image_list.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"
#include "toolkit/core/off_screen_surface.h"
#include "toolkit/core/paint_manager.h"

namespace {

using QxUI::CPoint;
using QxUI::CRect;
using QxUI::MRender;

int Red(DWORD c) { return (c >> 16) & 0xFF; }
int Green(DWORD c) { return (c >> 8) & 0xFF; }
int Blue(DWORD c) { return c & 0xFF; }

// Colour distance, ignoring alpha.
int Distance(DWORD a, DWORD b) {
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

MATCHER_P2(NearColour, expected, tolerance, "") { return Distance(arg, expected) <= tolerance; }

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(surface.Resize(nullptr, 200, 120));
        Fill(0xFFFFFFFF);
    }
    void Fill(DWORD colour) {
        Gdiplus::Graphics g(surface.GetDC());
        g.Clear(Gdiplus::Color(colour));
    }
    DWORD At(int x, int y) {
        surface.Flush();
        return surface.GetPixel(x, y);
    }
    QxUI::OffScreenSurface surface;
};

// Cuts a 200 x 40 strip of four colours into states: asking AddImgResInfo for 4 states gives one
// state of 200 / 4 = 50 by 40, which the test then draws and probes one slot at a time.
TEST_F(RenderTest, ImageStatesAreCutFromAStrip) {
    const DWORD colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    ASSERT_TRUE(qxtest::WriteStateStrip(L"test_states.png", 200, 40, 4, colours));
    QxUI::PaintManager manager;
    QxUI::ImgResInfo* info = manager.AddImgResInfo(L"test_states.png", 4);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, 50);
    EXPECT_EQ(info->height, 40);
    EXPECT_EQ(info->count, 4);
    // A second request is a cache hit, whatever count it asks for.
    EXPECT_EQ(manager.AddImgResInfo(L"test_states.png", 2), info);

    // Each state goes into its own 50-pixel slot, and its source column is state * info->width, so
    // state 2 reads source columns 100..149.
    Gdiplus::Graphics g(surface.GetDC());
    for (int state = 0; state < 4; ++state)
        g.DrawImage(info->image, Gdiplus::Rect(state * 50, 0, 50, 40), state * info->width, 0, info->width,
                    info->height, Gdiplus::UnitPixel);
    for (int state = 0; state < 4; ++state) {
        // One probe sits at the centre of the slot and one sits 2 pixels inside its top-left
        // corner, where a neighbouring state would show if the cut were off by a column.
        EXPECT_THAT(At(state * 50 + 25, 20), NearColour(colours[state], 6)) << "state " << state;
        EXPECT_THAT(At(state * 50 + 2, 2), NearColour(colours[state], 6)) << "state " << state;
    }
}

// A missing file and a null name both yield nullptr, and asking again for the same missing name
// still yields nullptr.
TEST_F(RenderTest, MissingSkinImageIsNeverCached) {
    QxUI::PaintManager manager;
    EXPECT_EQ(manager.AddImgResInfo(L"no_such_image.png", 4), nullptr);
    EXPECT_EQ(manager.AddImgResInfo(L"no_such_image.png", 4), nullptr);
    EXPECT_EQ(manager.AddImgResInfo(nullptr, 4), nullptr);
}

// A 30 x 30 source with a border of 10 drawn into 150 x 80 keeps 10 x 10 corners, stretches the
// edges and fills a 130 x 60 centre.
TEST_F(RenderTest, NinePartFrameKeepsCornersAndStretchesEdges) {
    const DWORD corner = 0xFFFF0000, edge = 0xFF00C000, centre = 0xFF0000FF;
    ASSERT_TRUE(qxtest::WriteFrameImage(L"test_frame.png", 30, 10, corner, edge, centre));
    Gdiplus::Image* image = MRender::LoadImageFromFile(qxtest::TestSkinDirectory() + L"test_frame.png");
    ASSERT_NE(image, nullptr);
    {
        Gdiplus::Graphics g(surface.GetDC());
        // The arguments are the destination, then source x, y, width and height, then the border
        // width.
        MRender::DrawImageFrame(g, image, CRect(0, 0, 150, 80), 0, 0, 30, 30, 10);
    }
    // The probes sit just inside each region, e.g. (148, 1) in the top-right corner (columns
    // 140..149) and (14, 14) just past the 10-pixel border in the centre. Tolerance 24 allows for
    // blending near the seams.
    const struct {
        int x, y;
        DWORD colour;
    } probes[] = {
        {1, 1, corner},    {8, 8, corner},   {148, 1, corner}, {141, 78, corner}, {1, 71, corner},
        {12, 2, edge},     {75, 5, edge},    {100, 8, edge},   {5, 40, edge},     {145, 40, edge},
        {75, 75, edge},    {2, 12, edge},    {75, 40, centre}, {14, 14, centre},  {100, 55, centre},
    };
    for (const auto& p : probes) EXPECT_THAT(At(p.x, p.y), NearColour(p.colour, 24)) << p.x << "," << p.y;
    // Column 170 lies beyond the 150-wide destination, so it must still be exactly white.
    EXPECT_THAT(At(170, 40), NearColour(0xFFFFFFFF, 0));  // nothing outside the destination
    delete image;
}

TEST_F(RenderTest, FrameOfTwiceTheBorderDrawsOnlyCorners) {
    // Source 60 x 60 with border 20 into 40 x 40: corners only, no edge or centre pixels.
    ASSERT_TRUE(qxtest::WriteFrameImage(L"test_frame60.png", 60, 20, 0xFFFF0000, 0xFF00C000, 0xFF0000FF));
    Gdiplus::Image* image = MRender::LoadImageFromFile(qxtest::TestSkinDirectory() + L"test_frame60.png");
    ASSERT_NE(image, nullptr);
    {
        Gdiplus::Graphics g(surface.GetDC());
        // The destination 10..50 is 40 pixels wide, which is exactly two borders of 20, so each
        // pixel sampled on a 3-pixel grid must be the red corner colour.
        MRender::DrawImageFrame(g, image, CRect(10, 10, 50, 50), 0, 0, 60, 60, 20);
    }
    for (int y = 10; y < 50; y += 3)
        for (int x = 10; x < 50; x += 3) EXPECT_THAT(At(x, y), NearColour(0xFFFF0000, 24)) << x << "," << y;
    delete image;
}

TEST_F(RenderTest, PerPixelAlphaBlendsOverTheBackground) {
    // WriteSkinPng takes a callback giving the ARGB colour of each (x, y).
    ASSERT_TRUE(qxtest::WriteSkinPng(L"test_alpha.png", 20, 20, [](int x, int) {
        return x < 10 ? 0x80FF0000u : 0x00000000u;  // half-transparent red, then fully transparent
    }));
    Gdiplus::Image* image = MRender::LoadImageFromFile(qxtest::TestSkinDirectory() + L"test_alpha.png");
    ASSERT_NE(image, nullptr);
    // The blue backdrop makes the blend visible. Without it, transparent pixels and white could
    // not be told apart.
    Fill(0xFF0000FF);
    {
        Gdiplus::Graphics g(surface.GetDC());
        g.DrawImage(image, 0, 0, 20, 20);
    }
    // Alpha 0x80 is about half, so red is 255 * 0.5 ≈ 0x80 and blue is 255 * (1 - 0.5) ≈ 0x7F.
    EXPECT_THAT(At(5, 5), NearColour(0xFF80007F, 8));   // red over blue at ~50%
    EXPECT_THAT(At(15, 5), NearColour(0xFF0000FF, 2));  // untouched
    delete image;
}

// A part drawn at its own size is blended by GDI instead of GDI+; wherever that is done the
// pixels must be exactly what GDI+ draws, and wherever the graphics' state asks for more than a
// plain copy GDI+ must still draw it.
TEST_F(RenderTest, ImagesBlendedAtTheirOwnSizeAreExactlyWhatGdiPlusDraws) {
    // A fixed-seed linear congruential generator makes the image and every backdrop the same on
    // each run. Each call shifts out the low 8 bits.
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    // Straight alpha over the whole range, fully transparent and opaque pixels included.
    ASSERT_TRUE(qxtest::WriteSkinPng(L"test_blend.png", 90, 30, [&](int, int) {
        // About one pixel in five is fully transparent, about a quarter of the rest are opaque,
        // and the others get a random alpha. Each next() call advances the sequence.
        const DWORD a = next() % 5 == 0 ? 0u : next() % 4 == 0 ? 255u : next() & 0xFF;
        return (a << 24) | (next() & 0xFFFFFF);
    }));
    Gdiplus::Image* image = MRender::LoadImageFromFile(qxtest::TestSkinDirectory() + L"test_blend.png");
    ASSERT_NE(image, nullptr);
    Gdiplus::Bitmap plainBitmap(90, 30, PixelFormat32bppPARGB);  // not decoded here: GDI+ only

    // Each Setup changes exactly one thing on the device context or on the graphics before
    // drawing.
    enum class Setup { Plain, HalfPixelOffset, DeviceClip, MovedOrigin, GraphicsClip, Translated, SourceCopy };
    const struct {
        const char* name;
        Setup setup;
        Gdiplus::Rect dst;
        int sx, sy, sw, sh;
        // This is the expected return of BlendAtOwnSize. Only the first three cases expect it to
        // take the blend.
        bool blended;  // drawn by GDI, not GDI+
        bool plainImage;
    } cases[] = {
        {"one state at its size", Setup::Plain, {7, 9, 30, 30}, 30, 0, 30, 30, true, false},
        {"whole strip, half-pixel offset", Setup::HalfPixelOffset, {0, 50, 90, 30}, 0, 0, 90, 30, true, false},
        {"clipped by the device context", Setup::DeviceClip, {100, 20, 60, 30}, 30, 0, 60, 30, true, false},
        {"on a device context with a moved origin", Setup::MovedOrigin, {20, 20, 30, 30}, 0, 0, 30, 30, false, false},
        {"clipped by the graphics", Setup::GraphicsClip, {100, 20, 60, 30}, 30, 0, 60, 30, false, false},
        {"with a transform", Setup::Translated, {20, 20, 30, 30}, 0, 0, 30, 30, false, false},
        {"copied, not blended", Setup::SourceCopy, {20, 20, 30, 30}, 0, 0, 30, 30, false, false},
        {"stretched", Setup::Plain, {20, 20, 45, 30}, 0, 0, 30, 30, false, false},
        {"a part beyond the image", Setup::Plain, {20, 20, 30, 30}, 70, 0, 30, 30, false, false},
        {"an image GDI+ made", Setup::Plain, {20, 20, 30, 30}, 0, 0, 30, 30, false, true},
    };
    // This second surface is drawn only by GDI+ DrawImage and is the reference each case is
    // compared with.
    QxUI::OffScreenSurface gdiplus;
    ASSERT_TRUE(gdiplus.Resize(nullptr, 200, 120));
    // 200 x 120 pixels at 4 bytes each gives 96000 bytes, the size of the raw snapshot.
    const size_t bytes = 200 * 120 * 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same premultiplied backdrop under both, translucent pixels included.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                const DWORD a = next() & 0xFF;
                // Each colour channel is drawn from 0..a, so the backdrop is valid premultiplied
                // colour; a = 0 forces every channel to 0.
                const DWORD r = next() % (a + 1), gr = next() % (a + 1), b = next() % (a + 1);
                const DWORD colour = (a << 24) | (r << 16) | (gr << 8) | b;
                surface.SetPixel(x, y, colour);
                gdiplus.SetPixel(x, y, colour);
            }
        Gdiplus::Image* drawn = c.plainImage ? &plainBitmap : image;
        // The device context is clipped (or moved) before the graphics are made on it, as a paint
        // (or a scrolled panel) does.
        auto clip = [&](HDC dc) {
            // The clip 110..140 x 25..40 lies inside the destination 100..160 x 20..50, so only
            // part of the draw may land.
            if (c.setup == Setup::DeviceClip) ::IntersectClipRect(dc, 110, 25, 140, 40);
            if (c.setup == Setup::MovedOrigin) ::OffsetViewportOrgEx(dc, 5, -3, nullptr);
        };
        auto prepare = [&](Gdiplus::Graphics& g) {
            if (c.setup == Setup::HalfPixelOffset) g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            if (c.setup == Setup::GraphicsClip) g.SetClip(Gdiplus::Rect(110, 25, 30, 15));
            if (c.setup == Setup::Translated) g.TranslateTransform(3, 4);
            if (c.setup == Setup::SourceCopy) g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        };
        {
            // SaveDC and RestoreDC undo the clip or origin change, so the next case starts from an
            // unaltered device context.
            const int saved = ::SaveDC(gdiplus.GetDC());
            clip(gdiplus.GetDC());
            Gdiplus::Graphics g(gdiplus.GetDC());
            prepare(g);
            g.DrawImage(drawn, c.dst, c.sx, c.sy, c.sw, c.sh, Gdiplus::UnitPixel);
            g.Flush();
            ::RestoreDC(gdiplus.GetDC(), saved);
        }
        {
            const int saved = ::SaveDC(surface.GetDC());
            clip(surface.GetDC());
            Gdiplus::Graphics g(surface.GetDC());
            prepare(g);
            // Equal sizes go through BlendAtOwnSize. The stretched case (45 wide from 30) goes
            // through DrawImageRect instead.
            if (c.dst.Width == c.sw && c.dst.Height == c.sh) {
                // This snapshot of the raw bits lets the test check that a refused blend left the
                // surface untouched.
                std::vector<BYTE> before(surface.GetBits(), surface.GetBits() + bytes);
                const bool blended =
                    MRender::BlendAtOwnSize(g, drawn, c.dst.X, c.dst.Y, c.sx, c.sy, c.sw, c.sh) != FALSE;
                EXPECT_EQ(blended, c.blended);
                surface.Flush();
                // Not blended: nothing drawn, for GDI+ to draw.
                if (!blended) EXPECT_EQ(std::memcmp(before.data(), surface.GetBits(), bytes), 0);
                // After a refusal, the same GDI+ call the reference made is issued, so the result
                // must still match it.
                if (!blended) g.DrawImage(drawn, c.dst, c.sx, c.sy, c.sw, c.sh, Gdiplus::UnitPixel);
            } else {
                MRender::DrawImageRect(g, drawn, c.dst, c.sx, c.sy, c.sw, c.sh);
            }
            g.Flush();
            ::RestoreDC(surface.GetDC(), saved);
        }
        surface.Flush();
        // The comparison is pixel for pixel with no tolerance, and every mismatch is counted.
        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) differing += surface.GetPixel(x, y) != gdiplus.GetPixel(x, y);
        EXPECT_EQ(differing, 0);
    }
    delete image;
}

TEST_F(RenderTest, EmbeddedResourcesOfTheToolkit) {
    HINSTANCE toolkit = QxUI::Manager::GetToolkitModule();
    ASSERT_NE(toolkit, nullptr);
    const struct {
        UINT id;
        UINT w, h;
    } images[] = {{101, 22, 20}, {102, 12, 72}};
    for (const auto& i : images) {
        Gdiplus::Image* image = MRender::LoadImageFromIDResource(i.id, L"png", toolkit);  // case-insensitive type
        ASSERT_NE(image, nullptr) << i.id;
        EXPECT_EQ(image->GetWidth(), i.w);
        EXPECT_EQ(image->GetHeight(), i.h);
        delete image;
    }
    // Resource 103 must not load as a PNG image, so a null result is expected.
    EXPECT_EQ(MRender::LoadImageFromIDResource(103, L"PNG", toolkit), nullptr);
    QxUI::PaintManager manager;
    // Registers a font from resource 106 of the toolkit module. The family it reports must contain
    // "Open Sans".
    Gdiplus::FontFamily* font = manager.AddTempFont(L"Open Sans Semibold", 106u);
    ASSERT_NE(font, nullptr);
    wchar_t name[LF_FACESIZE] = {};
    font->GetFamilyName(name);
    EXPECT_NE(std::wstring(name).find(L"Open Sans"), std::wstring::npos) << name;
}

// Renders one string in black on white and returns the set of dark pixel positions.
class TextRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        family = manager.AddTempFont(L"Arial", qxtest::TestFontPath());
        ASSERT_NE(family, nullptr) << "test font missing: " << qxtest::TestFontPath().str().size();
    }
    // Ink clears the surface to white, draws the text in black at 32 px from (4, 4), then gathers
    // each pixel of the top-left 120 x 60 whose red channel is below 100.
    std::set<std::pair<int, int>> Ink(const wchar_t* text) {
        Fill(0xFFFFFFFF);
        {
            Gdiplus::Graphics g(surface.GetDC());
            g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            Gdiplus::Font font(manager.FindTempFont(L"Arial"), 32, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
            Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
            g.DrawString(text, -1, &font, Gdiplus::PointF(4, 4), &black);
        }
        std::set<std::pair<int, int>> ink;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                if (Red(At(x, y)) < 100) ink.insert({x, y});
        return ink;
    }
    QxUI::PaintManager manager;
    Gdiplus::FontFamily* family = nullptr;
};

TEST_F(TextRenderTest, SkinFontIsFoundAsTheRegisteredFamily) {
    // Wine reports Windows 6.1: the first registered family is the answer for any name.
    EXPECT_EQ(manager.FindTempFont(L"Arial"), family);
    EXPECT_EQ(manager.FindTempFont(L"Some Other Face"), family);
    // A manager with no registered fonts finds nothing, whatever name it is asked for.
    QxUI::PaintManager empty;
    EXPECT_EQ(empty.FindTempFont(L"No Such Face At All"), nullptr);
}

TEST_F(TextRenderTest, LatinAndChineseGlyphsAreDrawnNotBoxes) {
    // A missing glyph is drawn as the same box for every character: distinct characters
    // giving distinct ink shows that the font has them.
    const wchar_t* pairs[][2] = {{L"A", L"B"}, {L"\u4E2D", L"\u6587"}, {L"\u952E", L"\u76D8"}};
    for (auto& pair : pairs) {
        auto first = Ink(pair[0]);
        auto second = Ink(pair[1]);
        // More than 40 dark pixels shows something was drawn. Different sets for different
        // characters rule out a shared box glyph.
        EXPECT_GT(first.size(), 40u);
        EXPECT_GT(second.size(), 40u);
        EXPECT_NE(first, second);
    }
}

TEST_F(TextRenderTest, TextBoundsFollowTheLineHeightRule) {
    Gdiplus::Font font(family, 16, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    // F is the line height GDI+ reports for this 16-pixel font. It feeds the height rules below.
    float F = font.GetHeight(0.0f);
    Gdiplus::Size one = MRender::GetTextBounds(font, L"Profile A");
    EXPECT_EQ(one.Height, MRender::OneLineTextHeight(F));
    EXPECT_GT(one.Width, 40);
    Gdiplus::Size wider = MRender::GetTextBounds(font, L"Profile A Profile A");
    EXPECT_GT(wider.Width, one.Width + 30);
    // These values pin the rule: raising F from 16.0 to 16.5 raises the one-line height from 17 to
    // 20.
    EXPECT_EQ(MRender::OneLineTextHeight(16.0f), 17);
    EXPECT_EQ(MRender::OneLineTextHeight(16.5f), 20);
    EXPECT_EQ(MRender::WrappedTextHeight(16.0f, 30.0f), 36);  // h = 31 > f = 17
    EXPECT_EQ(MRender::WrappedTextHeight(16.0f, 10.0f), 18);  // f + 1
    Gdiplus::StringFormat format;
    // With a width limit of 60, the wrapped bounds must stay within 60 and be at least the wrapped
    // height for no extra line.
    Gdiplus::Size wrapped = MRender::GetTextBounds(font, format, 60, L"Profile A Profile B Profile C");
    EXPECT_LE(wrapped.Width, 60);
    EXPECT_GE(wrapped.Height, MRender::WrappedTextHeight(F, 0.0f));
}

TEST_F(RenderTest, GradientsRunFromTheFirstColourToTheSecond) {
    // A width of 256 gives the horizontal gradient room for the full 0..255 run.
    ASSERT_TRUE(surface.Resize(nullptr, 256, 100));
    // The arguments are the DC, the rectangle, the start and end colours, a vertical flag and a
    // step count. Red to blue runs across the top half, and black to white runs down the bottom
    // half.
    MRender::DrawGradient(surface.GetDC(), CRect(0, 0, 256, 50), 0xFFFF0000, 0xFF0000FF, false, 64);
    MRender::DrawGradient(surface.GetDC(), CRect(0, 50, 256, 100), 0xFF000000, 0xFFFFFFFF, true, 64);
    EXPECT_THAT(At(0, 25), NearColour(0xFFFF0000, 6));
    EXPECT_THAT(At(255, 25), NearColour(0xFF0000FF, 6));
    // Midway, red and blue are each about 0x80. Tolerance 12 allows for the 64 steps.
    EXPECT_THAT(At(128, 25), NearColour(0xFF800080, 12));
    // In the vertical half, red rises from top to bottom, from black towards white.
    EXPECT_LT(Red(At(100, 52)), Red(At(100, 75)));
    EXPECT_LT(Red(At(100, 75)), Red(At(100, 98)));
}

TEST_F(RenderTest, TranslucentGradientBlendsAtTheMeanAlpha) {
    Fill(0xFFFFFFFF);
    MRender::DrawGradient(surface.GetDC(), CRect(0, 0, 100, 50), 0x00000000, 0xFF000000, false, 8);  // mean 127
    // At x = 99 the colour is almost black, and at the mean alpha of 127 it lands at grey near
    // 0x80 over white.
    EXPECT_THAT(At(99, 25), NearColour(0xFF808080, 8));  // black at ~50% over white
    Fill(0xFFFFFFFF);
    // Both alphas are 0, so the mean is 0 and the white stays exact.
    MRender::DrawGradient(surface.GetDC(), CRect(0, 0, 100, 50), 0x00000000, 0x00FF0000, false, 8);  // mean 0
    EXPECT_THAT(At(50, 25), NearColour(0xFFFFFFFF, 0));
}

TEST_F(RenderTest, RoundedRectangleCutsItsCorners) {
    {
        Gdiplus::Graphics g(surface.GetDC());
        // The arguments are x 10, y 10, width 100, height 60, then 3, a navy outline of width 1, a
        // fill flag and a red fill.
        MRender::DrawRoundRectange(g, 10, 10, 100, 60, 3, Gdiplus::Color(0xFF000080), 1, true,
                                   Gdiplus::Color(0xFFFF0000));
    }
    EXPECT_THAT(At(60, 40), NearColour(0xFFFF0000, 0));  // inside
    EXPECT_THAT(At(11, 11), NearColour(0xFFFFFFFF, 0));  // corner cut off (ellipse 33 x 20)
    // (108, 68) lies in the bottom-right corner of the rectangle, which ends at 110, 70.
    EXPECT_THAT(At(108, 68), NearColour(0xFFFFFFFF, 0));
    // Tolerance 90 allows for an anti-aliased, thin outline.
    EXPECT_THAT(At(60, 10), NearColour(0xFF000080, 90));  // the outline on the top edge
    EXPECT_THAT(At(20, 40), NearColour(0xFFFF0000, 0));   // straight left side is filled
}

TEST_F(RenderTest, TransitionAlphaRule) {
    // These values pin the rule: with the last two arguments equal (80, 80), the first argument
    // does not change the result, and all zeros give opaque 255.
    EXPECT_EQ(MRender::TransitionAlpha(0, 10, 80, 80), 51);
    EXPECT_EQ(MRender::TransitionAlpha(9, 10, 80, 80), 51);
    EXPECT_EQ(MRender::TransitionAlpha(0, 100, 0, 100), 255);
    EXPECT_EQ(MRender::TransitionAlpha(99, 100, 0, 100), 2);
    EXPECT_EQ(MRender::TransitionAlpha(0, 0, 0, 0), 255);
}

TEST_F(RenderTest, VerticalTransitionFadesTheSourceRowByRow) {
    QxUI::OffScreenSurface black;
    ASSERT_TRUE(black.Resize(nullptr, 50, 100));
    {
        Gdiplus::Graphics g(black.GetDC());
        g.Clear(Gdiplus::Color(0xFF000000));
    }
    HDC dst = surface.GetDC(), src = black.GetDC();
    // The returned 2 equals TransitionAlpha(99, 100, 0, 100), the alpha of the last of 100 rows.
    int last = MRender::DrawVerticalTransition(dst, src, CRect(0, 0, 50, 100), CRect(0, 0, 50, 100), 0, 100);
    EXPECT_EQ(last, 2);
    EXPECT_THAT(At(10, 0), NearColour(0xFF000000, 3));
    EXPECT_THAT(At(10, 50), NearColour(0xFF7F7F7F, 12));
    // The last row blends black at 2/255 over white: 255 - 2 = 253 = 0xFD.
    EXPECT_THAT(At(10, 99), NearColour(0xFFFDFDFD, 6));
}

TEST(RenderRulesTest, OriginPointAndAlphaColour) {
    // Both overloads are pinned, one taking a rectangle and one taking a width and height. With
    // both last arguments 0, the result is the origin.
    EXPECT_EQ(MRender::GetOriginPoint(CRect(0, 0, 100, 30), 40, 10, 1, 4), CPoint(30, 12));
    EXPECT_EQ(MRender::GetOriginPoint(100, 30, 40, 10, 2, 8), CPoint(60, 20));
    EXPECT_EQ(MRender::GetOriginPoint(100, 30, 40, 10, 0, 0), CPoint(0, 0));
    DWORD black = 0xFF000000, green = 0xFF000100;
    // CheckAlphaColor changes its argument in place. Pure black becomes 0xFF000001, and a colour
    // with any channel set stays as it was.
    MRender::CheckAlphaColor(black);
    MRender::CheckAlphaColor(green);
    EXPECT_EQ(black, 0xFF000001u);
    EXPECT_EQ(green, 0xFF000100u);
}

TEST_F(RenderTest, GdiAlphaFixAndClear) {
    // The surface is cleared first, so only the two pixels written below have any content.
    surface.Clear(CRect(0, 0, 200, 120));
    surface.SetPixel(3, 3, 0x00102030);  // GDI-drawn pixel: colour without alpha
    surface.SetPixel(4, 3, 0x00000000);  // untouched: stays transparent
    // FixGdiAlpha makes the coloured pixel opaque with its colour kept, while an all-zero pixel
    // stays fully transparent.
    surface.FixGdiAlpha(CRect(0, 0, 10, 10));
    EXPECT_EQ(At(3, 3), 0xFF102030u);
    EXPECT_EQ(At(4, 3), 0x00000000u);
}

TEST_F(RenderTest, SavedBitmapIsABmpFile) {
    QxUI::CString path = qxtest::TestSkinDirectory() + L"saved.bmp";
    // The saved file must start with "BM" and be larger than 200 * 120 = 24000 bytes. A path into
    // a missing directory must return false.
    ASSERT_TRUE(MRender::SaveBitmapToFile(surface.GetBitmap(), path));
    HANDLE file = ::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char magic[2] = {};
    DWORD read = 0;
    ::ReadFile(file, magic, 2, &read, nullptr);
    DWORD size = ::GetFileSize(file, nullptr);
    ::CloseHandle(file);
    EXPECT_EQ(magic[0], 'B');
    EXPECT_EQ(magic[1], 'M');
    EXPECT_GT(size, 200u * 120u);
    EXPECT_FALSE(MRender::SaveBitmapToFile(surface.GetBitmap(), L"Z:\\no\\such\\dir\\x.bmp"));
}

}  // namespace

namespace {

// A 48 x 16 strip of three states yields 16-pixel-wide icons. AddImage returns the new entry's
// index.
TEST(ImageListTest, EntriesAreIndexedAndDrawnByState) {
    const DWORD colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    ASSERT_TRUE(qxtest::WriteStateStrip(L"test_icons.png", 48, 16, 3, colours));
    QxUI::CString path = qxtest::TestSkinDirectory() + L"test_icons.png";
    QxUI::MImageList list;
    EXPECT_EQ(list.AddImage(path, 7, 3), 0);
    // A missing file is still added, at index 1, with zero sizes.
    EXPECT_EQ(list.AddImage(L"Z:\\no\\such.png", 8, 2), 1);  // kept, with sizes 0
    // Inserting at 0 returns -1 yet adds the entry (the count becomes 3 with id 9 first). An index
    // past the end and a null path add nothing.
    EXPECT_EQ(list.InsertImage(0, path, 9, 3), -1);            // inserted before entry 0
    EXPECT_EQ(list.InsertImage(5, path, 10, 3), -1);           // past the end: nothing
    EXPECT_EQ(list.InsertImage(0, nullptr, 11, 3), -1);
    EXPECT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(list.GetItemImageData(0)->id, 9);
    EXPECT_EQ(list.GetImageDataByID(7)->width, 16);
    EXPECT_EQ(list.GetImageDataByID(8)->width, 0);
    EXPECT_EQ(list.GetItemImageData(3), nullptr);
    EXPECT_EQ(list.GetImagePathByID(7), path);

    QxUI::OffScreenSurface surface;
    ASSERT_TRUE(surface.Resize(nullptr, 64, 16));
    {
        Gdiplus::Graphics g(surface.GetDC());
        // Index 1 is now id 7, since inserting id 9 at 0 moved it there. The last argument picks
        // the state.
        list.DrawItemIcon(g, CRect(0, 0, 16, 16), 1);         // state 0
        list.DrawItemIcon(g, CRect(16, 0, 32, 16), 1, 1);     // state 1
        // State 99 is clamped to the last state, 2, which is blue.
        list.DrawItemIcon(g, CRect(32, 0, 48, 16), 1, 99);    // past the last: the last state
        list.DrawItemIcon(g, CRect(48, 0, 64, 16), 17, 0);    // bad index: nothing
    }
    surface.Flush();
    EXPECT_THAT(surface.GetPixel(8, 8), NearColour(colours[0], 6));
    EXPECT_THAT(surface.GetPixel(24, 8), NearColour(colours[1], 6));
    EXPECT_THAT(surface.GetPixel(40, 8), NearColour(colours[2], 6));
    // This surface was never filled, so the bad index leaves the pixel at 0.
    EXPECT_EQ(surface.GetPixel(56, 8), 0u);
    // DelAllImages reports success and leaves the list empty.
    EXPECT_TRUE(list.DelAllImages());
    EXPECT_EQ(list.GetImageCount(), 0);
}

}  // namespace
