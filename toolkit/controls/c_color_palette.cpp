/*
 * A composite colour picker panel made of eight preset swatches in one group, a palette plane, a
 * "current" swatch, R/G/B spin boxes limited to 0..255, and a six-digit hex field. The parts are
 * created in InitControl and placed by LayoutColorPalette. Each user change arrives in OnMessage
 * from one part. ShowInParts pushes the new colour into the other parts, skipping the one it came
 * from. SetSelItemColor then recolours the current swatch when it is checked and sends
 * NOTIFY_COLOR to the panel's owner. Colours use COLORREF order, with red in the low byte.
 */
#include "toolkit/controls/c_color_palette.h"

#include <cwctype>

#include "toolkit/controls/c_color_button.h"
#include "toolkit/controls/m_edit.h"
#include "toolkit/controls/m_palette.h"
#include "toolkit/controls/m_spin_button.h"
#include "toolkit/controls/m_text.h"
#include "toolkit/core/control_factory.h"
#include "toolkit/core/ui_notify.h"

namespace QxUI {

// The first int is visibility; the second is ignored.
QXUI_REGISTER_CONTROL(L"CColorPalette", [](MObject* p, UINT id, CRect r, const wchar_t*, int a, int) -> MControl* {
    return new CColorPalette(p, id, r, a);
});

namespace {
const DWORD kPresetColours[8] = {0x001B55, 0x23A2F9, 0x31FEFE, 0x29FF4C, 0xFEFF50, 0xFC1517, 0x7F007C, 0xFC00F7};
constexpr DWORD kCurrentColour = 0x00E1FF;
// Label texts for the three spin rows and the hex row, in that order.
const wchar_t* const kLabels[4] = {L"R", L"G", L"B", L"#"};
constexpr COLORREF kHexBack = 0xDADADA;

// Channel 0 is red, 1 green, 2 blue: for 0x123456, channel 0 is 0x56 and channel 2 is 0x12.
BYTE Channel(DWORD colour, int channel) { return static_cast<BYTE>((colour >> (8 * channel)) & 0xFF); }

// -1 marks any non-hex character; ParseHexColour rejects the whole text on it.
int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}
}  // namespace

// Fixed pixel offsets from r. Presets are 20x20 at 25-px steps across the top. The plane is 233
// wide from top+27 to bottom-4, with the current swatch to its right. Four 24-high rows at 28-px
// steps from top+52 each hold a 20-wide label and a 60-wide field, so the hex row spans
// top+136..top+160 and the panel needs 320 px of width.
ColorPaletteLayout LayoutColorPalette(const CRect& r) {
    ColorPaletteLayout l;
    for (int i = 0; i < 8; ++i) l.presets[i] = CRect(r.left + 25 * i, r.top + 5, r.left + 25 * i + 20, r.top + 25);
    l.palette = CRect(r.left, r.top + 27, r.left + 233, r.bottom - 4);
    // For a 200-high r, the plane spans 169 px and gets a height of 167.
    l.palletHeight = l.palette.Height() - 2;
    // 22 rather than 50 high: a taller swatch would lie under the "R" row that starts at top + 52.
    l.current = CRect(r.left + 235, r.top + 27, r.left + 285, r.top + 49);
    for (int i = 0; i < 4; ++i) {
        int y = r.top + 52 + 28 * i;
        l.labels[i] = CRect(r.left + 235, y, r.left + 255, y + 24);
        l.fields[i] = CRect(r.left + 260, y, r.left + 320, y + 24);
    }
    return l;
}

// Red is written first: COLORREF 0x123456 gives "563412".
CString HexColourText(DWORD colour) {
    CString text;
    text.Format(L"%02X%02X%02X", Channel(colour, 0), Channel(colour, 1), Channel(colour, 2));
    return text;
}

// Only exactly six hex digits pass; otherwise *colour is untouched and FALSE is returned. "563412"
// builds 0x56 + 0x3400 + 0x120000 = 0x123456, the reverse of HexColourText.
BOOL ParseHexColour(const CString& text, DWORD* colour) {
    if (!colour || text.GetLength() != 6) return FALSE;
    DWORD value = 0;
    for (int i = 0; i < 6; ++i) {
        int digit = HexDigit(text[i]);
        if (digit < 0) return FALSE;
        // Digits come as red, green, blue pairs; the COLORREF keeps red in the low byte.
        value |= static_cast<DWORD>(digit) << (8 * (i / 2) + (i % 2 == 0 ? 4 : 0));
    }
    *colour = value;
    return TRUE;
}

CColorPalette::CColorPalette(MObject* parent, UINT id, CRect rect, BOOL visible)
    : MPanel(parent, id, rect, visible), m_presets{}, m_palette(nullptr), m_current(nullptr), m_labels{}, m_spins{},
      m_hex(nullptr) {}

void CColorPalette::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    if (m_palette) return;  // the parts are made once, with the first manager
    const ColorPaletteLayout l = LayoutColorPalette(CRect(m_rect));
    for (int i = 0; i < 8; ++i) {
        // A null result from the cast is kept, and every later use checks the pointer.
        m_presets[i] = dynamic_cast<CColorButton*>(CreateControl(L"CColorButton", kFirstPresetId + i, l.presets[i], L"", 1, 1));
        if (!m_presets[i]) continue;
        m_presets[i]->SetColor(kPresetColours[i]);
        // All presets share one group, so pressing one unchecks the others through
        // ResetGroupCheck.
        m_presets[i]->SetGroupName(L"clr_palette_group");
    }
    m_palette = dynamic_cast<MPalette*>(CreateControl(L"MPalette", kPaletteId, l.palette, L"", 1, 1));
    if (m_palette) {
        m_palette->SetPalletHeight(l.palletHeight);
        m_palette->SetThumbImage(L"img_palette_thumb.png");
    }
    m_current = dynamic_cast<CColorButton*>(CreateControl(L"CColorButton", kCurrentId, l.current, L"", 1, 1));
    if (m_current) {
        m_current->SetColor(kCurrentColour);
        m_current->SetGroupName(L"clr_sel_group");
        // The current swatch starts checked in its own group, so SetSelectColor and
        // SetSelItemColor recolour it on every change.
        m_current->SetControlCheck(1);
    }
    for (int i = 0; i < 4; ++i) m_labels[i] = dynamic_cast<MText*>(CreateControl(L"MText", kFirstLabelId + i, l.labels[i], kLabels[i], 1, 1));
    // Only three spins: the fourth field row belongs to the hex edit.
    for (int i = 0; i < 3; ++i) {
        m_spins[i] = dynamic_cast<MSpinButton*>(CreateControl(L"MSpinButton", kFirstSpinId + i, l.fields[i], L"", 1, 1));
        if (m_spins[i]) m_spins[i]->SetRange(0, 255);
    }
    m_hex = dynamic_cast<MEdit*>(CreateControl(L"MEdit", kHexId, l.fields[3], L"", 1, 1));
    if (m_hex) {
        m_hex->SetFontWidth(12);
        m_hex->SetEditBKColor(kHexBack);
        // Six characters, the only length ParseHexColour accepts.
        m_hex->SetLimitText(6);
        m_hex->SetEditFont();
    }
    // Spin boxes and the field start showing the plane's colour, as every later change does.
    ShowInParts(GetSelectColor(), m_palette);
    // The panel's own version is called directly: the parts already sit at the rects they were
    // created with, so Layout need not run again.
    MPanel::SetControlRect(CRect(m_rect));
}

// Same geometry as at creation; parts that were not created are skipped.
void CColorPalette::Layout(const CRect& rect) {
    const ColorPaletteLayout l = LayoutColorPalette(rect);
    for (int i = 0; i < 8; ++i)
        if (m_presets[i]) m_presets[i]->SetRect(l.presets[i]);
    if (m_palette) {
        m_palette->SetRect(l.palette);
        m_palette->SetPalletHeight(l.palletHeight);
    }
    if (m_current) m_current->SetRect(l.current);
    for (int i = 0; i < 4; ++i)
        if (m_labels[i]) m_labels[i]->SetRect(l.labels[i]);
    for (int i = 0; i < 3; ++i)
        if (m_spins[i]) m_spins[i]->SetRect(l.fields[i]);
    if (m_hex) m_hex->SetRect(l.fields[3]);
}

// The panel paints nothing itself; its parts paint.
void CColorPalette::DrawControl(HDC&, CRect) {}

void CColorPalette::SetControlRect(CRect rect) {
    Layout(rect);
    // The panel measures its content from the parts, so they move first.
    MPanel::SetControlRect(rect);
}

void CColorPalette::SetControlEnabled(BOOL enabled) { MPanel::SetControlEnabled(enabled); }

// 0 when there is no plane.
DWORD CColorPalette::GetSelectColor() const { return m_palette ? m_palette->GetSelectColor() : 0; }

// The plane is set first and then excluded from ShowInParts. Unlike user changes, no NOTIFY_COLOR
// is sent.
void CColorPalette::SetSelectColor(DWORD colour) {
    if (m_palette) m_palette->SetSelectColor(colour);
    ShowInParts(colour, m_palette);
    if (m_current && m_current->GetCheck()) m_current->SetColor(colour);
}

// Every part is tried even after a failure, because the call comes before "&& ok"; FALSE if any
// part failed.
BOOL CColorPalette::SetImage(const wchar_t* file, int count) {
    BOOL ok = TRUE;
    for (MSpinButton* spin : m_spins)
        if (spin) ok = spin->SetImage(file, count) && ok;
    if (m_hex) ok = m_hex->SetImage(file, count) && ok;
    return ok;
}

void CColorPalette::SetThumbImage(const wchar_t* file) {
    if (m_palette) m_palette->SetThumbImage(file);
}

// Labels, spins and the hex field follow the colour; presets and the plane are left as they are.
void CColorPalette::SetTextColor(Gdiplus::Color colour) {
    MPanel::SetTextColor(colour);
    for (MText* label : m_labels)
        if (label) label->SetTextColor(colour);
    for (MSpinButton* spin : m_spins)
        if (spin) spin->SetTextColor(colour);
    if (m_hex) m_hex->SetTextColor(colour);
    UpdateControlEx(TRUE);
}

void CColorPalette::UpdateControlEx(int flag) {
    // The child list is copied so the loop does not depend on m_controls staying unchanged during
    // the updates.
    std::vector<MControl*> children = m_controls;
    for (MControl* child : children)
        if (child->IsVisible()) child->UpdateControl(flag);
    UpdateControl(flag);
}

// Red comes from spin 0: values 255, 0, 16 give 0x1000FF. A missing spin contributes 0.
DWORD CColorPalette::SpinColour() const {
    DWORD colour = 0;
    for (int i = 0; i < 3; ++i)
        if (m_spins[i]) colour |= static_cast<DWORD>(m_spins[i]->GetCurValue() & 0xFF) << (8 * i);
    return colour;
}

// Spins are set only when their value differs, so an unchanged spin is not touched.
void CColorPalette::ShowInParts(DWORD colour, MControl* except) {
    for (int i = 0; i < 3; ++i)
        if (m_spins[i] && m_spins[i] != except && m_spins[i]->GetCurValue() != Channel(colour, i))
            m_spins[i]->SetCurValue(Channel(colour, i));
    if (m_palette && m_palette != except) m_palette->SetSelectColor(colour);
    // The field is left alone while the user types into it.
    if (m_hex && m_hex != except) m_hex->SetControlTitle(HexColourText(colour));
}

// The colour goes in lParam with wParam 0, and is sent even when the swatch did not change.
void CColorPalette::SetSelItemColor(DWORD colour) {
    if (m_current && m_current->GetCheck() && m_current->GetColor() != colour) m_current->SetColor(colour);
    SendMessageW(NOTIFY_COLOR, 0, static_cast<LPARAM>(colour));
}

LRESULT CColorPalette::OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    // The base handling runs first, and its result is returned whichever branch follows.
    LRESULT result = MPanel::OnMessage(id, code, wParam, lParam);
    if (id == kPaletteId && code == NOTIFY_COLOR && m_palette) {
        DWORD colour = m_palette->GetSelectColor();
        ShowInParts(colour, m_palette);
        SetSelItemColor(colour);
    } else if (id >= kFirstSpinId && id < kFirstSpinId + 3 && code == NOTIFY_SPIN) {
        DWORD colour = SpinColour();
        ShowInParts(colour, m_spins[id - kFirstSpinId]);
        SetSelItemColor(colour);
    } else if (id == kCurrentId && code == NOTIFY_PRESS && m_current) {
        DWORD colour = m_current->GetColor();
        ShowInParts(colour, nullptr);
        SetSelItemColor(colour);
    } else if (id >= kFirstPresetId && id < kFirstPresetId + 8 && code == NOTIFY_PRESS) {
        // The first checked preset wins; a checked preset whose colour is 0 ends the scan without
        // applying anything.
        for (CColorButton* preset : m_presets) {
            if (!preset || !preset->GetCheck()) continue;
            DWORD colour = preset->GetColor();
            if (colour == 0) break;
            ShowInParts(colour, nullptr);
            SetSelItemColor(colour);
            break;
        }
    } else if (id == kHexId && code == NOTIFY_EDIT_CHANGED && m_hex) {
        DWORD colour = 0;
        // Five digits or a stray character change nothing; the sixth digit applies the colour.
        if (ParseHexColour(m_hex->GetEditText(), &colour)) {
            // The hex field is excluded so the text being typed is not rewritten.
            ShowInParts(colour, m_hex);
            SetSelItemColor(colour);
        }
    }
    return result;
}

}  // namespace QxUI
