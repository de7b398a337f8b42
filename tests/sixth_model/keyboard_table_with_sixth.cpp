// The keyboard table of the shipped program plus one made-up model, linked in place of
// device/keyboard_table.cpp: a second wired P74-like keyboard with ids of its own. Adding a
// keyboard must take this one row (and, for a new picture, a layout section) and nothing else.
#include "device/device_types.h"
#include "device/feature_reports.h"
#include "device/output_reports.h"
#include "device/type2_reports.h"
#include "tests/sixth_model/sixth_model.h"

namespace qx {

std::span<const KeyboardModel> KeyboardModelTable() {
    static constexpr KeyboardModel kModels[] = {
#include "device/keyboard_rows.inc"
        {test::kSixthType, L"QxKB P75", L"QxKB", test::kSixthVendor, test::kSixthProduct, L"mi_01&col04",
         {1, true, 0, 0}, L"QxKB75", L"LayoutQxKB74", ProtocolFamily::OutputReport, 18, kOutputCustomColourMode,
         false, false, false, {}},
    };
    return kModels;
}

}  // namespace qx
