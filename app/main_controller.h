#pragma once
// The main window's controller: which keyboard model is current and whether it is connected,
// which profile is shown, the model's configuration database, and the orders in which stored
// settings are sent again when a keyboard arrives or the profile changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/layout_key_names.h"
#include "app/main_view.h"
#include "app/profile_rules.h"
#include "device/device_types.h"
#include "device/feature_reports.h"
#include "device/hid_device_manager.h"
#include "platform/app_registry.h"
#include "platform/monotonic_clock.h"
#include "resources/keyboard_layout.h"
#include "storage/config_database.h"

namespace qx {

class KeyboardProtocol;

struct SupportedKeyboard {
    std::wstring displayName;
    int deviceType = 0;
    int vendorId = 0;
    int productId = 0;
    int connected = 0;
    int managerIndex = -1;
};

constexpr unsigned kDeviceArrival = 0x8000;          // DBT_DEVICEARRIVAL
constexpr unsigned kDeviceRemoveComplete = 0x8004;   // DBT_DEVICEREMOVECOMPLETE
// The profile's stored light effect in t_configdata.
constexpr wchar_t kLightModeKey[] = L"lightmode";
// How long after a resume the keyboard is sent its profile again: USB devices take one to three
// seconds to come back after sleep, and an arrival in that time re-sends the profile itself. A
// whole re-send this close before a resume or after it makes the resume's own needless.
constexpr unsigned kResumeSettleMs = 2000;

class QxKBController {
public:
    // manager, registry and view must outlive the controller. dataDir is the data root
    // (Documents\QxKB Files\) the model databases live under; programDir holds the layout file.
    QxKBController(HidDeviceManager& manager, AppRegistry& registry, MainView& view, std::wstring dataDir,
                   std::wstring programDir);
    ~QxKBController();
    QxKBController(const QxKBController&) = delete;
    QxKBController& operator=(const QxKBController&) = delete;

    // Start of the controller: keyboard table, notifications, first scan (no messages), the
    // remembered model when none is connected, first refresh. Returns 1.
    int OnInitDialog();
    // The same start without sending anything: a command-line run sends only what its command
    // changes, not the whole profile first.
    void OpenCurrentModel();
    // The start's re-send, for a window that shows its first frame before the keyboard is
    // brought up to date: after OpenCurrentModel, sends the current profile unless a re-send
    // has happened since (an arrival, a profile change, a reset); later calls send nothing.
    void FinishStart();

    // Power came back: the keyboard may have lost what it held. Returns after how many ms the
    // caller must call FinishResume (one-shot, no polling), or 0 when nothing will be sent.
    // Another resume before then asks for the same call again: one timer, restarted.
    unsigned OnResume();
    // Opens the devices again (their handles may be stale after sleep; a keyboard newly there is
    // re-sent as on arrival) and re-sends the current profile unless a re-send ended less than
    // kResumeSettleMs before the resume, or after it. Does nothing without a resume waiting.
    void FinishResume();
    // The clock the resume rule reads; SystemMilliseconds unless a test drives its own.
    void SetClock(MonotonicClock clock) { clock_ = std::move(clock); }

    void FillSupportedKeyboards();
    // Re-opens the keyboard and follows the connection state; refresh re-sends a newly
    // connected keyboard's settings at once.
    void RescanDevices(bool refresh);
    // A device interface came or went: rescans when its upper-cased name carries a supported
    // keyboard's vendor and product id and "MI_00" (interface 0 stands for the whole keyboard).
    void OnDeviceInterfaceChange(const std::wstring& interfaceName, unsigned event);
    // Re-reads and re-sends everything of the current model.
    void RefreshCurrentModel();
    // Re-reads the current model (profile number, lighting page, layout, macro list, the
    // profile's effect) without sending anything.
    void LoadCurrentModel();
    // Makes profile current, remembers it for the model and shows it.
    void ChangeProfile(int profile);

    // A profile chosen by hand (the profile menu, qxkb profile): made current like ChangeProfile,
    // and stored as the profile that holds while no rule of profiles by application matches.
    void ChooseProfileByHand(int profile);
    // The program in front changed (after it stayed kFocusSettleMs): changes to the profile its
    // rule gives, or back to the hand-chosen one, through ChangeProfile. Without rules, or when
    // that profile is already current, nothing happens. The first switch a rule makes stores the
    // current profile as the hand-chosen one when none is stored yet. Returns the profile changed
    // to, or 0.
    int FollowFocus(const FocusedProgram& focused);

    // The reset command: without a keyboard "Please connect the device!" and false. Otherwise the
    // keyboard (type 2) and the stored settings go back to their defaults, the current profile's
    // settings are sent again and "Reset Successful!" is shown.
    bool ResetSettings();

    // Lighting. The current light mode is the shown profile's effect, counted from 1.
    // Loads the profile's stored effect, marks its button and sends it.
    void ApplyLightMode(int profile);
    // Sends the current light mode; nothing while no keyboard is connected.
    void SendLightMode();
    // Types 5 and 6: start, effect mode, end; nothing while the current light mode is 0.
    void SendLightModeOutput(int mode);
    // An effect button was chosen: stores mode as the profile's effect and sends it.
    void ChooseLightMode(int mode);
    // The keys the next colour goes to: by item of the layout, as the keyboard view selects them,
    // or every key carrying one of the key values.
    void SelectKeyItems(const std::vector<int>& items) { keyColours_.SelectItems(items); }
    void SelectKeys(const std::vector<uint32_t>& keyValues) { keyColours_.SelectKeys(keyValues); }
    // Paints colour on the selected keys, stores every key's colour for the current profile and
    // sends the colours.
    void SetSelectedKeysColor(uint32_t colour);
    // The current profile's stored colours onto the keys and into the view. A layout load and a
    // change of profile do it themselves.
    void RestoreKeyColours();
    const KeyColours& Colours() const { return keyColours_; }
    // The current layout's keys by name, as the last layout load gave them.
    const LayoutKeyNames& KeyNames() const { return keyNames_; }

    // Key functions.
    // Shows the current profile's functions as key tips and sends its key map.
    void ApplyKeyAssignments();
    // Stores row as the selected key's function in the current profile, shows and sends it, then
    // confirms with "Set Successful!".
    void AssignKeyFunction(KeyMacroRow row);
    // The same without the confirmation, which the caller shows when it is ready for it. The
    // keyboard gets the function before the key tip changes.
    void StoreAndSendKeyFunction(KeyMacroRow row);
    // Types 1 and 3: the complete key map of the current profile.
    void SendKeyMapFeature();
    // Types 5 and 6: the macro library, then the complete key map of the current profile.
    void SendKeyMapOutput();
    // Type 2: selects the current profile, then sends the one key of row (or binds its macro).
    void SendKeyFunctionType2(const KeyMacroRow& row);
    // Type 2: makes profile the keyboard's current one.
    void SelectProfileOnDevice(int profile);
    // Type 2: keys of profiles 1-4 to their defaults, custom colours cleared, used macro slots emptied.
    void ResetDevice();

    // Macros.
    // Types 1 and 3: the whole macro library as one frame.
    void UploadMacros();
    // Types 5 and 6: the whole macro library as a stream; nothing without macros.
    void UploadMacrosOutput();
    // Type 2: the first slot (0xB5-0xC5) whose answer says empty, 0 when all are used.
    int FindFreeMacroSlot();
    // Type 2: reads slot; answer receives the keyboard's answer (zero when none came). False when
    // the read failed.
    bool ReadMacroSlot(int slot, LargeFeatureReport& answer);
    void ClearMacroSlot(int slot);
    // Type 2: writes the macro's 3-byte events into report from start; returns
    // (start - end - 3) mod 256, end being the offset after the last event.
    uint8_t EncodeMacroEvents(int macroId, LargeFeatureReport& report, int start);
    // Type 2: writes the macro named by row.macroValue into a free slot and binds row's key to it.
    void AssignMacroToKey(const KeyMacroRow& row);

    // The key the keyboard view reported last; AssignKeyFunction gives it the new function.
    void SetSelectedKey(uint32_t keyValue) { selectedKey_ = keyValue; }
    uint32_t SelectedKey() const { return selectedKey_; }
    int CurrentLightMode() const { return currentLightMode_; }

    int ReadDeviceType();
    // The type shown while no keyboard is attached: the one stored last, or type 5 when none was.
    static int RememberedDeviceType(AppRegistry& registry);
    void WriteDeviceType(int deviceType);
    int ReadProfileNumber();
    void WriteProfileNumber(int profile);

    int DeviceType() const { return deviceType_; }
    bool IsConnected() const { return connected_ != 0; }
    bool IsReady() const { return ready_ != 0; }
    int CurrentProfile() const { return currentProfile_; }
    int DeviceIndex() const { return deviceIndex_; }
    const std::vector<SupportedKeyboard>& SupportedKeyboards() const { return supportedKeyboards_; }
    ConfigDatabase& Database() { return database_; }
    const std::wstring& LayoutName() const { return layoutName_; }
    const KeyboardLayoutTables& LayoutTables() const { return layoutTables_; }
    HidDeviceManager& Manager() { return manager_; }

private:
    // The families decide which of the sending operations below run.
    friend class KeyboardProtocol;
    friend class FeatureProtocol;
    friend class BbAaProtocol;
    friend class OutputReportProtocol;
    const KeyboardProtocol& Protocol() const;
    // The keyboard holds every profile itself (see KeyboardModel::profilesOnKeyboard).
    bool ProfilesOnKeyboard() const;
    // The current model's "custom colours" effect; only for a defined type.
    uint8_t CustomColourEffect() const;
    // Type 1: the effect with every key's colour as one lighting frame.
    void SendFeatureLightingFrame();

    // Re-sends the settings of profile in the order every arrival, profile change and reset uses.
    void ResendProfile(int profile);
    // Type 2: the key function report of row's key; nothing for a key the keyboard lacks.
    void SendType2Key(const KeyMacroRow& row);
    void SendType2ColourTable();
    void SendColourUploadFeature();
    void SendColourUploadOutput();
    std::vector<MacroSteps> ReadMacroLibrary(const std::vector<MacroRow>& macros);
    bool MacroLibraryAllowed(int macroCount);

    HidDeviceManager& manager_;
    AppRegistry& registry_;
    MainView& view_;
    std::wstring dataDir_;
    std::wstring programDir_;

    int deviceType_ = 0;
    int connected_ = 0;
    int ready_ = 0;
    int currentProfile_ = 1;
    int currentLightMode_ = 0;
    uint32_t selectedKey_ = 0;
    KeyColours keyColours_;
    LayoutKeyNames keyNames_;
    // Counts rescans, so one overtaken by a rescan inside its popups shows no stale messages.
    unsigned rescanGeneration_ = 0;
    // Set by OpenCurrentModel until the start's re-send is done or made needless.
    bool startResendPending_ = false;
    MonotonicClock clock_ = SystemMilliseconds;
    // When the whole profile was last sent (start, arrival, profile change, reset, resume). The
    // clock counts through sleep, so a send before the sleep never looks recent at the resume.
    std::optional<uint64_t> lastResendAt_;
    // The resume FinishResume has still to finish, by its time.
    std::optional<uint64_t> pendingResumeAt_;
    int deviceIndex_ = 0;
    std::wstring layoutName_ = kInitialLayoutSection;
    std::vector<SupportedKeyboard> supportedKeyboards_;
    ConfigDatabase database_;
    KeyboardLayoutTables layoutTables_;
};

}  // namespace qx
