/*
 * Looks up keyboard model records from KeyboardModelTable by device type with a linear scan, so
 * the first row of a type wins. The name, family and receiver helpers fall back to an empty
 * string, None or false for an unknown type. SupportedKeyboardTable filters the table once and
 * then returns that same vector.
 */
#include "device/device_types.h"

namespace qx {

// The wired P74: what the program shows before it has met any keyboard.
int DefaultDeviceType() { return 5; }

const KeyboardModel* FindDeviceType(int deviceType) {
    for (const KeyboardModel& model : KeyboardModelTable()) {
        if (model.deviceType == deviceType) return &model;
    }
    return nullptr;
}

std::wstring ModelNameOf(int deviceType) {
    const KeyboardModel* model = FindDeviceType(deviceType);
    return model ? model->modelName : L"";
}

ProtocolFamily FamilyOf(int deviceType) {
    const KeyboardModel* model = FindDeviceType(deviceType);
    return model ? model->family : ProtocolFamily::None;
}

bool IsReceiver(int deviceType) {
    const KeyboardModel* model = FindDeviceType(deviceType);
    return model && model->receiver;
}

std::vector<int> DefinedDeviceTypes() {
    std::vector<int> types;
    for (const KeyboardModel& model : KeyboardModelTable()) types.push_back(model.deviceType);
    return types;
}

const std::vector<KeyboardModel>& SupportedKeyboardTable() {
    // The filter runs only on the first call, and every later call returns the rows kept then:
    // those with a display name, in table order.
    static const std::vector<KeyboardModel> detected = [] {
        std::vector<KeyboardModel> rows;
        for (const KeyboardModel& model : KeyboardModelTable()) {
            if (model.displayName != nullptr) rows.push_back(model);
        }
        return rows;
    }();
    return detected;
}

}  // namespace qx
