/*
 * Maps a keyboard type to one of three fixed tables of lighting-effect buttons and works out each
 * button's rectangle from its place in that table's placement order. LightEffectFamilyOf picks the
 * table through the protocol family. LightEffectButtonRect finds the id in order and splits its
 * index into a row and one of four columns, then combines the shared column lefts with the
 * family's row tops and button height. EffectNumberOfButton works on ids alone, so its answer does
 * not depend on which family is in use.
 */
#include "window_rules/lighting_page_layout.h"

#include "device/device_types.h"

namespace qx {

namespace {
// Left edges of the four columns; each button is kEffectColumnWidth wide, and
// LightEffectButtonRect takes the column as index % 4, so it always falls within these four
// entries.
constexpr int kColumnLeft[] = {90, 260, 430, 600};

// Sixteen buttons in four rows spaced 35 apart; the order swaps 46 and 47, so 47 takes the second
// place in the first row and 46 the third.
const LightEffectFamily kFeatureFamily{
    45, 60, 2, true, 33, {535, 570, 605, 640},
    {45, 47, 46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60},
    {{45, 201, L"icon//icon_light_continued.png"},    {46, 202, L"icon//icon_light_continued.png"},
     {47, 203, L"icon//icon_light_continued.png"},    {48, 204, L"icon//icon_light_continued.png"},
     {49, 205, L"icon//icon_light_fallenflowers.png"}, {50, 206, L"icon//icon_light_colorful.png"},
     {51, 207, L"icon//icon_light_breathing.png"},    {52, 208, L"icon//icon_light_spectrumcycle.png"},
     {53, 209, L"icon//icon_light_continued.png"},    {54, 210, L"icon//icon_light_series.png"},
     {55, 211, L"icon//icon_light_adrift.png"},       {56, 212, L"icon//icon_light_continued.png"},
     {57, 213, L"icon//icon_light_continued.png"},    {58, 214, L"icon//icon_light_continued.png"},
     {59, 215, L"icon//icon_light_pointing.png"},     {60, 216, L"icon//icon_light_eggshells.png"}}};

// Text 229 is not used: the tenth effect takes 230.
const LightEffectFamily kType2Family{
    61, 70, 1, true, 33, {535, 570, 605},
    {61, 63, 62, 64, 65, 66, 67, 68, 69, 70},
    {{61, 220, L"icon//icon_light_continued.png"}, {62, 221, L"icon//icon_light_singleon.png"},
     {63, 222, L"icon//icon_light_singleoff.png"}, {64, 223, L"icon//icon_light_adrift.png"},
     {65, 224, L"icon//icon_light_ripples.png"},   {66, 225, L"icon//icon_light_breathing.png"},
     {67, 226, L"icon//icon_light_spectrumcycle.png"}, {68, 227, L"icon//icon_light_flowing.png"},
     {69, 228, L"icon//icon_light_scrolling.png"}, {70, 230, L"icon//icon_light_turnoff.png"}}};

// Eighteen buttons need five rows, and the last row holds only 87 and 88; no row background is
// drawn for this family.
const LightEffectFamily kOutputFamily{
    71, 88, 2, false, 26, {525, 560, 595, 630, 665},
    {71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88},
    {{71, 251, L"icon//icon_light_continued.png"},    {72, 252, L"icon//icon_light_continued.png"},
     {73, 253, L"icon//icon_light_continued.png"},    {74, 254, L"icon//icon_light_continued.png"},
     {75, 255, L"icon//icon_light_fallenflowers.png"}, {76, 256, L"icon//icon_light_colorful.png"},
     {77, 257, L"icon//icon_light_breathing.png"},    {78, 258, L"icon//icon_light_spectrumcycle.png"},
     {79, 259, L"icon//icon_light_continued.png"},    {80, 260, L"icon//icon_light_series.png"},
     {81, 261, L"icon//icon_light_adrift.png"},       {82, 262, L"icon//icon_light_continued.png"},
     {83, 263, L"icon//icon_light_continued.png"},    {84, 264, L"icon//icon_light_continued.png"},
     {85, 265, L"icon//icon_light_pointing.png"},     {86, 266, L"icon//icon_light_eggshells.png"},
     {87, 267, L"icon//icon_light_continued.png"},    {88, 268, L"icon//icon_light_eggshells.png"}}};
}  // namespace

// Types whose protocol family is None get no table, so callers must check for null before using
// the family.
const LightEffectFamily* LightEffectFamilyOf(int deviceType) {
    switch (FamilyOf(deviceType)) {
        case ProtocolFamily::Feature: return &kFeatureFamily;
        case ProtocolFamily::BbAa: return &kType2Family;
        case ProtocolFamily::OutputReport: return &kOutputFamily;
        case ProtocolFamily::None: break;
    }
    return nullptr;
}

// Example with kFeatureFamily: id 48 is at index 3 of order, so it sits in row 0, column 3, and
// its rectangle runs from 600,535 to 760,568.
LayoutRect LightEffectButtonRect(const LightEffectFamily& family, int id) {
    for (size_t i = 0; i < family.order.size(); ++i) {
        if (family.order[i] != id) continue;
        const size_t row = i / 4, column = i % 4;
        // Guards a table whose order holds more ids than rowTops has rows for; the answer is then
        // the same empty rectangle as for an unknown id.
        if (row >= family.rowTops.size()) return {};
        const int left = kColumnLeft[column], top = family.rowTops[row];
        return {left, top, left + kEffectColumnWidth, top + family.buttonHeight};
    }
    return {};
}

// The numbers come from the id ranges, not from any family table: 47 gives 3 and 70 gives 10, even
// though 70's title is text 230.
int EffectNumberOfButton(int id) {
    if (id >= 45 && id <= 60) return id - 44;
    if (id >= 61 && id <= 70) return id - 60;
    if (id >= 71 && id <= 88) return id - 70;
    return 0;
}

}  // namespace qx
