// Key-function operations of the controller: tips in the keyboard view, the complete key maps of
// the feature and output-report families, the single keys, profile selection and reset of type 2.
#include <utility>

#include "app/keyboard_protocol.h"
#include "app/main_controller.h"
#include "device/key_codes.h"
#include "device/output_reports.h"
#include "device/protocol_sessions.h"
#include "device/type2_reports.h"

namespace qx {
namespace {
constexpr int kType2ResetProfiles = 4;   // the type-2 keyboard's profile 5 is never offered
}  // namespace

void QxKBController::ApplyKeyAssignments() {
    MainKeyboardView& keyboard = view_.KeyboardView();
    keyboard.ResetTipKey();
    std::vector<KeyMacroRow> functions;
    database_.GetKeyMacros(currentProfile_, functions);
    for (const KeyMacroRow& row : functions) {
        if (row.macroType != 0) keyboard.SetTipKey(static_cast<uint32_t>(row.keyCode), L"", row.macroDesc.c_str());
    }
    keyboard.UpdateControl(1, 0);
    Protocol().SendKeyMap(*this);
}

void QxKBController::AssignKeyFunction(KeyMacroRow row) {
    StoreAndSendKeyFunction(std::move(row));
    // Confirmed whether or not a keyboard answered: the function is stored either way.
    view_.ShowMessageBox(kTextSetSuccessful, kMessageBoxWidth);
}

void QxKBController::StoreAndSendKeyFunction(KeyMacroRow row) {
    row.profile = currentProfile_;
    row.keyCode = static_cast<int>(selectedKey_);
    database_.SetKeyMacro(row);
    Protocol().SendKeyFunction(*this, row);
    MainKeyboardView& keyboard = view_.KeyboardView();
    keyboard.SetTipKey(static_cast<uint32_t>(row.keyCode), L"", row.macroDesc.c_str());
    keyboard.UpdateControl(1, 0);
}

void QxKBController::SendKeyMapFeature() {
    const KeyboardModel* model = FindDeviceType(deviceType_);
    if (!model || model->family != ProtocolFamily::Feature) return;
    // The newer firmware's map goes to the manager even without a keyboard, which refuses it there.
    if (model->lightingFrame && !connected_) return;
    const std::optional<FeatureKeyMapShape> shape = FeatureKeyMapShapeFor(deviceType_);
    const uint8_t profileByte = model->profilesOnKeyboard ? static_cast<uint8_t>(currentProfile_) : 0;
    std::vector<KeyMacroRow> functions;
    database_.GetKeyMacros(currentProfile_, functions);
    std::vector<MacroRow> macros;
    database_.GetMacros(macros);
    SendFeatureFrameSession(manager_, deviceIndex_, MakeFeatureCommand(kFeatureAnnounceKeyMap, profileByte, shape->reports),
                            BuildFeatureKeyMapFrame(deviceType_, functions, layoutTables_.keyIndex, macros));
}

void QxKBController::SendKeyMapOutput() {
    if (FamilyOf(deviceType_) != ProtocolFamily::OutputReport) return;
    PauseClock& clock = manager_.Clock();
    clock.RequestTimerResolution(1);
    // Key functions name macros by their place in the library, so the library goes first.
    UploadMacrosOutput();
    std::vector<KeyMacroRow> functions;
    database_.GetKeyMacros(currentProfile_, functions);
    std::vector<MacroRow> macros;
    database_.GetMacros(macros);
    SendOutputKeyTable(manager_, deviceIndex_, deviceType_,
                       BuildOutputKeyTable(functions, layoutTables_.keyIndex, macros));
    clock.ReleaseTimerResolution(1);
}

void QxKBController::SendKeyFunctionType2(const KeyMacroRow& row) {
    SelectProfileOnDevice(currentProfile_);
    if (row.keyCode == 0) return;
    if (row.macroType == kKeyFunctionMacro) {
        AssignMacroToKey(row);
        return;
    }
    SendType2Key(row);
}

void QxKBController::SendType2Key(const KeyMacroRow& row) {
    // A usage the 61-key keyboard has no key for (key code 0 included) has no position; nothing
    // can be sent for it.
    const uint8_t position = HidUsageToType2KeyPosition(static_cast<uint32_t>(row.keyCode));
    if (position == 0) return;
    manager_.SendFeature2048(BuildType2KeyFunction(position, row), deviceIndex_);
}

void QxKBController::SelectProfileOnDevice(int profile) {
    if (FamilyOf(deviceType_) != ProtocolFamily::BbAa) return;
    manager_.SendFeature2048(BuildType2SelectProfile(profile), deviceIndex_);
}

void QxKBController::ResetDevice() {
    if (FamilyOf(deviceType_) != ProtocolFamily::BbAa) return;
    for (int profile = 1; profile <= kType2ResetProfiles; ++profile) {
        SelectProfileOnDevice(profile);
        // Each profile's own keys go back to their defaults while that profile is selected on
        // the keyboard, since the stored functions of every profile are cleared afterwards.
        std::vector<KeyMacroRow> functions;
        database_.GetKeyMacros(profile, functions);
        for (KeyMacroRow row : functions) {
            if (HidUsageToType2KeyPosition(static_cast<uint32_t>(row.keyCode)) == 0) continue;
            row.macroType = 0;
            SelectProfileOnDevice(profile);
            SendType2Key(row);
        }
        manager_.SendFeature2048(BuildType2LightEffect(CustomColourEffect()), deviceIndex_);
        manager_.SendFeature2048(BuildType2ColourTable({}), deviceIndex_);
    }
    for (int slot = kType2FirstSlot; slot <= kType2LastSlot; ++slot) {
        LargeFeatureReport answer{};
        if (ReadMacroSlot(slot, answer) && answer[kType2SlotUsedByte] != 0) ClearMacroSlot(slot);
    }
}

}  // namespace qx
