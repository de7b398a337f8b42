#include "app/main_controller.h"

#include "app/key_colour_recorder.h"
#include "app/keyboard_protocol.h"

#include <cstdio>
#include <cwctype>

namespace qx {
namespace {
const wchar_t kDeviceTypeValue[] = L"DevType";
constexpr int kFirstProfile = 1;

std::wstring Hex4(int value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%04X", static_cast<unsigned>(value) & 0xFFFFu);
    return text;
}
}  // namespace

QxKBController::QxKBController(HidDeviceManager& manager, AppRegistry& registry, MainView& view, std::wstring dataDir,
                               std::wstring programDir)
    : manager_(manager), registry_(registry), view_(view), dataDir_(std::move(dataDir)),
      programDir_(std::move(programDir)) {}

QxKBController::~QxKBController() {
    // The database closes before the layout tables and the keyboard list go with the members.
    database_.CloseDatabase();
}

int QxKBController::OnInitDialog() {
    OpenCurrentModel();
    FinishStart();
    return 1;
}

void QxKBController::FinishStart() {
    if (!startResendPending_) return;
    startResendPending_ = false;
    if (deviceType_ != 0) ResendProfile(currentProfile_);
}

unsigned QxKBController::OnResume() {
    // A keyboard that is not there lost nothing; one that comes back arrives and is re-sent then.
    if (!connected_) return 0;
    pendingResumeAt_ = clock_();
    return kResumeSettleMs;
}

void QxKBController::FinishResume() {
    if (!pendingResumeAt_) return;
    const uint64_t resumedAt = *pendingResumeAt_;
    pendingResumeAt_.reset();
    RescanDevices(true);
    if (!connected_) return;
    if (lastResendAt_ && *lastResendAt_ + kResumeSettleMs > resumedAt) return;
    RefreshCurrentModel();
}

void QxKBController::OpenCurrentModel() {
    FillSupportedKeyboards();
    view_.RegisterDeviceNotifications();
    RescanDevices(false);
    if (deviceType_ == 0) deviceType_ = RememberedDeviceType(registry_);
    LoadCurrentModel();
    ready_ = 1;
    startResendPending_ = true;
}

void QxKBController::FillSupportedKeyboards() {
    for (const KeyboardModel& row : SupportedKeyboardTable()) {
        supportedKeyboards_.push_back(SupportedKeyboard{row.displayName, row.deviceType, row.vendorId, row.productId});
        manager_.AddSupportedDevice(row.vendorId, row.productId, row.interfacePattern);
    }
}

void QxKBController::RescanDevices(bool refresh) {
    // The popups run their own message loops, in which the next device change can start a rescan
    // of its own. So every state change is made first and the messages come last, and a rescan
    // that was overtaken by a newer one shows none: the state is then the newer one's.
    const unsigned generation = ++rescanGeneration_;
    std::vector<int> messages;
    manager_.CloseAllDevices();
    manager_.OpenMatchingDevice();
    manager_.SetOpen(true);
    for (SupportedKeyboard& row : supportedKeyboards_) {
        const int index = manager_.FindDeviceIndex(row.vendorId, row.productId);
        row.managerIndex = index;
        if (index == -1) {
            if (!row.connected) continue;
            if (deviceType_ != row.deviceType) {
                // Gone while another keyboard took over: forget it quietly, so that it counts as
                // newly connected when the manager opens it again.
                row.connected = 0;
                continue;
            }
            connected_ = 0;
            row.connected = 0;
            view_.SetConnectionImage(L"sysbtn_usb_none.png");
            database_.CloseDatabase();
            deviceType_ = 0;
            if (ready_) messages.push_back(kTextDeviceNotConnected);
        } else if (!row.connected) {
            deviceType_ = row.deviceType;
            connected_ = 1;
            row.connected = 1;
            view_.SetConnectionImage(L"sysbtn_usb.png");
            database_.OpenForModel(dataDir_, ModelNameOf(deviceType_));
            WriteDeviceType(deviceType_);
            if (refresh) RefreshCurrentModel();
            if (ready_) messages.push_back(kTextDeviceConnected);
        }
    }
    for (int text : messages) {
        if (generation != rescanGeneration_) return;
        view_.ShowMessageBox(text, kMessageBoxWidth);
    }
}

void QxKBController::OnDeviceInterfaceChange(const std::wstring& interfaceName, unsigned event) {
    if (event != kDeviceArrival && event != kDeviceRemoveComplete) return;
    std::wstring name = interfaceName;
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    for (const SupportedKeyboard& row : supportedKeyboards_) {
        if (name.find(Hex4(row.vendorId)) != std::wstring::npos && name.find(Hex4(row.productId)) != std::wstring::npos &&
            name.find(L"MI_00") != std::wstring::npos) {
            RescanDevices(true);
            return;
        }
    }
}

void QxKBController::RefreshCurrentModel() {
    LoadCurrentModel();
    if (deviceType_ != 0) ResendProfile(currentProfile_);
}

void QxKBController::LoadCurrentModel() {
    currentProfile_ = ReadProfileNumber();
    if (currentProfile_ < kFirstProfile) {
        currentProfile_ = kFirstProfile;
        WriteProfileNumber(kFirstProfile);
    }
    if (ProfilesOnKeyboard()) view_.SetProfileTitle(currentProfile_);
    view_.BuildLightingPage(deviceType_);
    layoutName_ = LayoutSectionForDevice(deviceType_, layoutName_);
    // The keys go to the view, into the colour model and into the key names alike.
    KeyColourRecorder keys(view_.KeyboardView(), keyColours_, keyNames_);
    LoadKeyboardLayout({KeyboardLayoutFilePath(programDir_), layoutName_, deviceType_, currentProfile_}, keys,
                       database_, layoutTables_);
    // The keys take the profile's stored colours: a colour chosen later writes every key's row
    // from them, and keys painted in an earlier run would lose theirs.
    RestoreKeyColours();
    view_.RefreshMacroList();
    // The effect the profile holds, as the re-send would set it; the colour commands of types 5
    // and 6 send nothing while it is 0.
    std::wstring mode;
    database_.GetConfigValue(currentProfile_, kLightModeKey, mode);
    currentLightMode_ = DecimalTextToInt(mode);
}

void QxKBController::ChangeProfile(int profile) {
    currentProfile_ = profile;
    WriteProfileNumber(profile);
    view_.SetProfileTitle(profile);
    RestoreKeyColours();
    ResendProfile(profile);
}

void QxKBController::ResendProfile(int profile) {
    startResendPending_ = false;
    Protocol().SelectProfile(*this, profile);
    UploadMacros();
    ApplyKeyAssignments();
    ApplyLightMode(profile);
    // Taken when the keyboard holds it all: a long upload does not eat into the settle time.
    if (connected_) lastResendAt_ = clock_();
}

bool QxKBController::ResetSettings() {
    if (!connected_) {
        view_.ShowMessageBox(kTextPleaseConnect, kMessageBoxWidth);
        return false;
    }
    keyColours_.ClearColours();
    view_.KeyboardView().ShowKeyColours(keyColours_.Items());
    // The keyboard is reset while the stored functions still say which keys it holds.
    Protocol().ResetKeyboard(*this);
    {
        ConfigDatabase::Batch batch(database_);
        Protocol().ResetStoredSettings(*this);
    }
    if (ProfilesOnKeyboard()) {
        WriteProfileNumber(kFirstProfile);
        currentProfile_ = kFirstProfile;
        view_.SetProfileTitle(kFirstProfile);
    }
    view_.RefreshMacroList();
    ResendProfile(currentProfile_);
    view_.ShowMessageBox(kTextResetSuccessful, kMessageBoxWidth);
    return true;
}

const KeyboardProtocol& QxKBController::Protocol() const { return ProtocolFor(FamilyOf(deviceType_)); }

bool QxKBController::ProfilesOnKeyboard() const {
    const KeyboardModel* model = FindDeviceType(deviceType_);
    return model && model->profilesOnKeyboard;
}

uint8_t QxKBController::CustomColourEffect() const {
    return static_cast<uint8_t>(FindDeviceType(deviceType_)->customColourEffect);
}

int QxKBController::ReadDeviceType() { return ReadDecimalValue(registry_, kDeviceTypeValue); }

int QxKBController::RememberedDeviceType(AppRegistry& registry) {
    const int stored = ReadDecimalValue(registry, kDeviceTypeValue);
    return stored != 0 ? stored : DefaultDeviceType();
}

void QxKBController::WriteDeviceType(int deviceType) { WriteDecimalValue(registry_, kDeviceTypeValue, deviceType); }

int QxKBController::ReadProfileNumber() {
    // An undefined type reads the key's unnamed default value, which is normally absent.
    return ReadDecimalValue(registry_, ModelNameOf(deviceType_));
}

void QxKBController::WriteProfileNumber(int profile) {
    const std::wstring model = ModelNameOf(deviceType_);
    if (!model.empty()) WriteDecimalValue(registry_, model, profile);
}

}  // namespace qx
