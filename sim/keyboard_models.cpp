/*
 * Builds the simulated keyboards once from the program's table of supported keyboards, gives each
 * the same six composite HID interfaces, and forms the Windows interface paths a simulated system
 * lists for them. A Wine mouse with device type 0 stands for a device the program must skip.
 */
#include "sim/keyboard_models.h"

#include <cstdio>

#include "device/device_types.h"

namespace qx::sim {
namespace {

std::vector<std::string> CompositeInterfaces() {
    return {"mi_00", "mi_01&col01", "mi_01&col02", "mi_01&col03", "mi_01&col04", "mi_01&col05"};
}

}  // namespace

const std::vector<KeyboardModel>& KeyboardCatalog() {
    // Every keyboard the program detects, as a composite USB device with six HID interfaces.
    static const std::vector<KeyboardModel> catalog = [] {
        std::vector<KeyboardModel> models;
        for (const qx::KeyboardModel& row : SupportedKeyboardTable()) {
            std::string vendorInterface;
            // The wide interface pattern is narrowed one character at a time by a plain cast,
            // which keeps ASCII text unchanged.
            for (const wchar_t* c = row.interfacePattern; *c; ++c) vendorInterface += static_cast<char>(*c);
            models.push_back({row.deviceType, static_cast<uint16_t>(row.vendorId), static_cast<uint16_t>(row.productId),
                              row.manufacturer, row.displayName, CompositeInterfaces(), vendorInterface, row.receiver});
        }
        return models;
    }();
    return catalog;
}

std::optional<KeyboardModel> ModelForDeviceType(int deviceType) {
    // A linear search that returns a copy of the first model with the type, or none when the
    // catalog lacks it.
    for (const KeyboardModel& m : KeyboardCatalog()) {
        if (m.deviceType == deviceType) return m;
    }
    return std::nullopt;
}

KeyboardModel UnrelatedMouse() {
    // What Wine itself lists: a virtual HID mouse the program must pass over.
    return {0, 0x845E, 0x0001, L"Wine", L"Wine HID mouse", {"mi_00"}, "", false};
}

std::string InterfacePath(const KeyboardModel& model, std::size_t interfaceIndex, unsigned instance) {
    char path[256];
    // at() throws std::out_of_range for an index past the model's interfaces.
    const std::string& iface = model.interfaces.at(interfaceIndex);
    // Instance 0x3c4d gives the part 2a1b3c4d, and interface index 1 gives the part 0001.
    std::snprintf(path, sizeof path,
                  "\\\\?\\hid#vid_%04x&pid_%04x&%s#7&%08x&0&%04zx#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                  model.vendorId, model.productId, iface.c_str(), 0x2a1b0000u + instance, interfaceIndex);
    return path;
}

}  // namespace qx::sim
