/*
 * Draws and measures button captions with GDI+, using a font built from the control's font family,
 * font width and style. A second path builds a plain GDI font and draws through MRender::DrawTextW
 * as a single line with word ellipsis. SetLookColours keeps the normal colour on the control as
 * its text colour and the other three look colours in a LookColours value, then re-renders.
 * ButtonImage holds one loaded image cut into equal-width frames laid side by side, and draws one
 * of them by index.
 */
#include "toolkit/controls/button_text.h"

#include <memory>

#include "toolkit/core/m_control_font.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"

namespace QxUI {

namespace {
// Builds a pixel-unit font sized at the control's font width plus sizeDelta, so width 12 with
// sizeDelta 2 gives a 14 px font; returns null when no family is found, and callers then draw or
// measure nothing.
std::unique_ptr<Gdiplus::Font> MakeFont(MControlFont& control, int sizeDelta) {
    Gdiplus::FontFamily* family = control.GetFontFamily(control.GetTextFont());
    if (!family) return nullptr;
    return std::make_unique<Gdiplus::Font>(family, static_cast<Gdiplus::REAL>(control.GetFontWidth() + sizeDelta),
                                           control.GetFontStyle(), Gdiplus::UnitPixel);
}

void PrepareFormat(Gdiplus::StringFormat& format, Gdiplus::StringAlignment h, Gdiplus::StringAlignment v) {
    format.SetAlignment(h);
    format.SetLineAlignment(v);
    // No wrapping keeps a caption on one line; measuring trailing spaces makes "OK " measure wider
    // than "OK".
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
}
}  // namespace

// 1 maps to centre, 2 to far, anything else (0 included) to near; these are the values
// DrawButtonGdiText passes on as DrawText flags.
Gdiplus::StringAlignment HorizontalAlignment(unsigned hAlign) {
    return hAlign == 1 ? Gdiplus::StringAlignmentCenter
                       : hAlign == 2 ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
}

// 4 maps to centre, 8 to far, anything else to near.
Gdiplus::StringAlignment VerticalAlignment(unsigned vAlign) {
    return vAlign == 4 ? Gdiplus::StringAlignmentCenter
                       : vAlign == 8 ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
}

void DrawButtonText(MControlFont& control, Gdiplus::Graphics& g, const CString& text, const CRect& box,
                    Gdiplus::ARGB colour, const ButtonTextStyle& style) {
    // Empty text or an empty box returns before any font is created.
    if (text.IsEmpty() || box.IsRectEmpty()) return;
    std::unique_ptr<Gdiplus::Font> font = MakeFont(control, style.sizeDelta);
    if (!font) return;
    Gdiplus::StringFormat format;
    PrepareFormat(format, style.h, style.v);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    // A negative style.hint means the control's own rendering hint; any other value is cast
    // straight to a hint.
    g.SetTextRenderingHint(style.hint >= 0 ? static_cast<Gdiplus::TextRenderingHint>(style.hint)
                                           : control.GetTextRenderingHint());
    Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top),
                          static_cast<Gdiplus::REAL>(box.Width()), static_cast<Gdiplus::REAL>(box.Height()));
    g.DrawString(text, text.GetLength(), font.get(), layout, &format, &brush);
}

Gdiplus::Size MeasureButtonText(MControlFont& control, const CString& text) {
    std::unique_ptr<Gdiplus::Font> font = MakeFont(control, 0);
    if (!font || text.IsEmpty()) return Gdiplus::Size(0, 0);
    Gdiplus::StringFormat format;
    PrepareFormat(format, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear);
    return MRender::GetTextBounds(*font, format, text);
}

// Starts from the stock GUI font, then replaces face, charset and height; the negative height asks
// for a character height of fontSize pixels. Style bit 1 adds 700 to the stock weight, bit 2 sets
// italic, bit 4 underline. The caller owns the returned handle.
HFONT CreateButtonGdiFont(int fontSize, int fontStyle) {
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    wcscpy_s(lf.lfFaceName, L"Arial");
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -fontSize;
    if (fontStyle & 1) lf.lfWeight += 700;
    if (fontStyle & 2) lf.lfItalic = TRUE;
    if (fontStyle & 4) lf.lfUnderline = TRUE;
    return ::CreateFontIndirectW(&lf);
}

void DrawButtonGdiText(HDC dc, HFONT font, const CString& text, const CRect& box, Gdiplus::ARGB colour,
                       unsigned hAlign, unsigned vAlign) {
    if (text.IsEmpty()) return;
    CRect r(box);
    // hAlign and vAlign are ORed straight into the flags, so they must be DrawText alignment
    // flags.
    MRender::DrawTextW(dc, r, text, colour, font, hAlign | vAlign | DT_SINGLELINE | DT_WORD_ELLIPSIS);
}

void SetLookColours(MControlFont& control, LookColours& colours, Gdiplus::Color normal, Gdiplus::Color hover,
                    Gdiplus::Color pressed, Gdiplus::Color disabled) {
    control.SetTextColor(normal);
    // Only hover, pressed and disabled go here; the normal colour lives on the control.
    colours = LookColours{hover.GetValue(), pressed.GetValue(), disabled.GetValue()};
    control.UpdateControl(TRUE);
}

ButtonImage::~ButtonImage() { delete m_image; }

// The new image is loaded before the old one is freed; a failed load still frees the old one and
// leaves m_image null, and DrawFrame then draws nothing. Frame width is image width / count, so
// 400 px with 4 frames gives 100 px and any remainder is dropped.
BOOL ButtonImage::Load(const wchar_t* file, int count) {
    Gdiplus::Image* image =
        file && *file && count > 0 ? MRender::LoadImageFromFile(Manager::GetSkinDirectory() + file) : nullptr;
    delete m_image;
    m_image = image;
    if (!image) return FALSE;
    m_count = count;
    m_frameWidth = static_cast<int>(image->GetWidth()) / count;
    m_height = static_cast<int>(image->GetHeight());
    return TRUE;
}

// Frame n is copied from source x = n * frame width, so frame 2 of 100-px frames takes columns
// 200..299.
void ButtonImage::DrawFrame(Gdiplus::Graphics& g, int frame, int x, int y) const {
    if (!m_image || m_frameWidth <= 0 || m_height <= 0) return;
    MRender::DrawImageRect(g, m_image, Gdiplus::Rect(x, y, m_frameWidth, m_height), frame * m_frameWidth, 0,
                           m_frameWidth, m_height);
}

}  // namespace QxUI
