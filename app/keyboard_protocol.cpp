#include "app/keyboard_protocol.h"

#include "app/main_controller.h"
#include "device/output_reports.h"
#include "device/protocol_sessions.h"
#include "device/type2_reports.h"

namespace qx {
namespace {
constexpr int kProfileCount = 5;

const KeyboardModel& ModelOf(const QxKBController& c) { return *FindDeviceType(c.DeviceType()); }

void StoreFirstLightModes(ConfigDatabase& database, int lastProfile) {
    for (int profile = 1; profile <= lastProfile; ++profile) database.SetConfigValue(profile, kLightModeKey, L"1");
}
}  // namespace

void KeyboardProtocol::ResetStoredSettings(QxKBController& c) const {
    const KeyboardModel* model = FindDeviceType(c.deviceType_);
    if (model && model->profilesOnKeyboard) {
        for (int profile = 1; profile <= kProfileCount; ++profile) c.database_.ResetProfileData(profile);
        StoreFirstLightModes(c.database_, kProfileCount);
        return;
    }
    c.database_.ResetProfileData(c.currentProfile_);
    StoreFirstLightModes(c.database_, 1);
}

// Types 1 and 3: 65-byte feature commands and frames.
class FeatureProtocol final : public KeyboardProtocol {
public:
    void SendKeyMap(QxKBController& c) const override { c.SendKeyMapFeature(); }
    void SendLightMode(QxKBController& c) const override {
        if (ModelOf(c).lightingFrame) {
            c.SendFeatureLightingFrame();
            return;
        }
        SendType3ModeSession(c.manager_, c.deviceIndex_, c.currentProfile_, static_cast<uint8_t>(c.currentLightMode_));
    }
    void SendKeyColours(QxKBController& c) const override {
        // The older firmware takes the colours with the effect; the newer one keeps a colour table.
        if (!ModelOf(c).lightingFrame) c.SendColourUploadFeature();
        c.currentLightMode_ = ModelOf(c).customColourEffect;
        c.SendLightMode();
    }
};

// Type 2: 2048-byte BB AA feature reports, one key at a time, a key map per profile.
class BbAaProtocol final : public KeyboardProtocol {
public:
    void SelectProfile(QxKBController& c, int profile) const override { c.SelectProfileOnDevice(profile); }
    // Selecting the profile made its keys current: there is no key map to send.
    void SendKeyMap(QxKBController&) const override {}
    void SendKeyFunction(QxKBController& c, const KeyMacroRow& row) const override { c.SendKeyFunctionType2(row); }
    void SendLightMode(QxKBController& c) const override {
        // Effect 0 has no code: nothing is sent for it.
        if (const auto code = Type2EffectCode(c.currentLightMode_)) {
            c.manager_.SendFeature2048(BuildType2LightEffect(*code), c.deviceIndex_);
        }
    }
    void SendKeyColours(QxKBController& c) const override { c.SendType2ColourTable(); }
    void ResetKeyboard(QxKBController& c) const override { c.ResetDevice(); }
    void ResetStoredSettings(QxKBController& c) const override {
        c.database_.ResetAllKeyData();
        StoreFirstLightModes(c.database_, kProfileCount);
    }
};

// Types 5 and 6: 64-byte output reports in start/end sessions.
class OutputReportProtocol final : public KeyboardProtocol {
public:
    void SendKeyMap(QxKBController& c) const override { c.SendKeyMapOutput(); }
    void SendLightMode(QxKBController& c) const override { c.SendLightModeOutput(c.currentLightMode_); }
    void SendKeyColours(QxKBController& c) const override {
        c.SendLightModeOutput(ModelOf(c).customColourEffect);
        if (c.currentLightMode_ != 0) c.SendColourUploadOutput();
    }
};

const KeyboardProtocol& ProtocolFor(ProtocolFamily family) {
    static const KeyboardProtocol none;
    static const FeatureProtocol feature;
    static const BbAaProtocol bbAa;
    static const OutputReportProtocol output;
    switch (family) {
        case ProtocolFamily::Feature: return feature;
        case ProtocolFamily::BbAa: return bbAa;
        case ProtocolFamily::OutputReport: return output;
        case ProtocolFamily::None: break;
    }
    return none;
}

}  // namespace qx
