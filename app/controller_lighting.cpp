// Lighting operations of the controller: the stored effect of a profile, effect choices and the
// custom colours painted on keys.
#include <string>

#include "app/keyboard_protocol.h"
#include "app/main_controller.h"
#include "device/device_types.h"
#include "device/output_reports.h"
#include "device/protocol_sessions.h"
#include "device/type2_reports.h"

namespace qx {

void QxKBController::ApplyLightMode(int profile) {
    std::wstring value;
    // A closed database or a missing row leaves the text empty: mode 0, nothing is sent.
    database_.GetConfigValue(profile, kLightModeKey, value);
    currentLightMode_ = DecimalTextToInt(value);
    // A model without a lighting page has nothing to mark.
    if (FindDeviceType(deviceType_)) view_.ShowCurrentEffect(currentLightMode_);
    SendLightMode();
}

void QxKBController::SendLightMode() {
    if (!connected_) return;
    Protocol().SendLightMode(*this);
}

void QxKBController::SendFeatureLightingFrame() {
    std::vector<KeyRgbRow> colours;
    database_.GetKeyRgbs(currentProfile_, colours);
    SendFeatureFrameSession(manager_, deviceIndex_,
                            MakeFeatureCommand(kFeatureAnnounceLighting, 0, kType1LightingReports),
                            BuildType1LightingFrame(static_cast<uint8_t>(currentLightMode_), colours,
                                                    layoutTables_.lightIndex));
}

void QxKBController::SendLightModeOutput(int mode) {
    // The stored effect decides whether anything goes out, also for the custom-colour mode 19.
    if (currentLightMode_ == 0) return;
    if (FamilyOf(deviceType_) != ProtocolFamily::OutputReport) return;
    SendOutputLightMode(manager_, deviceIndex_, deviceType_, static_cast<uint8_t>(mode));
}

void QxKBController::ChooseLightMode(int mode) {
    currentLightMode_ = mode;
    database_.SetConfigValue(currentProfile_, kLightModeKey, std::to_wstring(mode));
    SendLightMode();
}

void QxKBController::SetSelectedKeysColor(uint32_t colour) {
    keyColours_.PaintSelection(colour);
    view_.KeyboardView().ShowKeyColours(keyColours_.Items());
    {
        // One commit for the whole keyboard instead of one per key.
        ConfigDatabase::Batch batch(database_);
        for (const KeyItemColour& key : keyColours_.Items()) {
            KeyRgbRow row;
            row.profile = currentProfile_;
            row.light = kKeyRgbLight;
            row.keyCode = static_cast<int>(key.keyValue);
            row.keyRgb = static_cast<int>(key.color);
            database_.UpdateKeyRgb(row);
        }
    }
    Protocol().SendKeyColours(*this);
}

void QxKBController::RestoreKeyColours() {
    std::vector<KeyRgbRow> rows;
    database_.GetKeyRgbs(currentProfile_, rows);
    std::vector<KeyItemColour> stored;
    stored.reserve(rows.size());
    for (const KeyRgbRow& row : rows) stored.push_back({static_cast<uint32_t>(row.keyCode), static_cast<uint32_t>(row.keyRgb)});
    keyColours_.SetColours(stored);
    view_.KeyboardView().ShowKeyColours(keyColours_.Items());
}

void QxKBController::SendType2ColourTable() {
    std::vector<KeyRgbRow> colours;
    database_.GetKeyRgbs(currentProfile_, colours);
    manager_.SendFeature2048(BuildType2LightEffect(CustomColourEffect()), deviceIndex_);
    manager_.SendFeature2048(BuildType2ColourTable(colours), deviceIndex_);
}

// Types 3, 5 and 6 keep one colour table, loaded from profile 1's colours whatever profile is shown.
void QxKBController::SendColourUploadFeature() {
    std::vector<KeyRgbRow> colours;
    database_.GetKeyRgbs(1, colours);
    SendFeatureFrameSession(manager_, deviceIndex_,
                            MakeFeatureCommand(kFeatureAnnounceColours, kFeatureColourTarget, kType3ColourReports),
                            BuildType3ColourFrame(colours, layoutTables_.lightIndex));
}

void QxKBController::SendColourUploadOutput() {
    std::vector<KeyRgbRow> colours;
    database_.GetKeyRgbs(1, colours);
    SendOutputColourTable(manager_, deviceIndex_, deviceType_,
                          BuildOutputColourTable(colours, layoutTables_.lightIndex));
}

}  // namespace qx
