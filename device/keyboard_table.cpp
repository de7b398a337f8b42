// The keyboard table alone in its file: a test build links a table of its own, with an extra model,
// in place of this one.
#include "device/device_types.h"
#include "device/feature_reports.h"
#include "device/output_reports.h"
#include "device/type2_reports.h"

namespace qx {

std::span<const KeyboardModel> KeyboardModelTable() {
    static constexpr KeyboardModel kModels[] = {
#include "device/keyboard_rows.inc"
    };
    return kModels;
}

}  // namespace qx
