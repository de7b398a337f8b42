/*
 * Builds the udev rule text. It is two comment lines, then one hidraw line per row of the
 * supported keyboard table. Each line matches the row's vendor and product ids as four-digit
 * lowercase hexadecimal and adds the uaccess tag.
 */
#include "linux/udev_rule.h"

#include <cstdio>

#include "device/device_types.h"

namespace qx::linux_cli {

std::string UdevRuleText() {
    std::string text =
        "# QxKB keyboards: the logged-in user may open their hidraw nodes, so qxkb runs without root.\n"
        "# Made by the build from the program's keyboard table.\n";
    for (const KeyboardModel& row : SupportedKeyboardTable()) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%04x\", ATTRS{idProduct}==\"%04x\", TAG+=\"uaccess\"\n",
                      static_cast<unsigned>(row.vendorId), static_cast<unsigned>(row.productId));
        text += line;
    }
    return text;
}

}  // namespace qx::linux_cli
