#pragma once
// The keyboard models, one record each: how the keyboard is found on Windows and on Linux, what
// its type selects (model name, layout section, protocol family, lighting effects) and the few
// ways a model differs from the others of its family. Everything that depends on the model asks
// its record; the rows themselves live in keyboard_rows.inc.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx {

enum class ProtocolFamily { None, Feature, BbAa, OutputReport };

// How Linux shows the vendor interface: hidraw makes one node per USB interface, and hidapi lists
// one record per top-level collection of it with that node's path.
struct HidrawInterface {
    int interfaceNumber = 0;
    bool vendorDefinedPage = false;   // any usage page 0xFF00-0xFFFF, else exactly usagePage/usage
    uint16_t usagePage = 0;
    uint16_t usage = 0;
};

// The feature family's key map frame: reports announced, frame size and the last key index whose
// 4-byte entry lies in front of the end marker ((size - 2) / 4 - 1).
struct FeatureKeyMapLayout {
    uint8_t reports = 0;
    std::size_t size = 0;
    int maxKeyIndex = 0;
};

struct KeyboardModel {
    int deviceType;
    const wchar_t* displayName;       // as listed; nullptr for a model that is only ever remembered
    const wchar_t* manufacturer;      // the USB manufacturer string
    int vendorId;
    int productId;
    const wchar_t* interfacePattern;  // the Windows interface that takes vendor reports ("mi_01&col04")
    HidrawInterface hidraw;           // the same interface on Linux
    const wchar_t* modelName;         // names the database file and the profile registry value
    const wchar_t* layoutSection;     // section of KeyboardLayout.xml
    ProtocolFamily family;
    int effectCount;                  // built-in light effects on the lighting page
    int customColourEffect;           // the light mode that means "custom colours"
    // The keyboard holds every profile itself: the profile title and button are shown, the feature
    // key map names the profile, and a reset covers all profiles.
    bool profilesOnKeyboard;
    // Output family: the 2.4G receiver, which answers every report, needs pauses between them and
    // takes 24-byte chunks instead of 56.
    bool receiver;
    // Feature family: the older firmware, which takes effect and key colours as one lighting frame,
    // keeps colours for the shown profile only, is sent its key map only while connected and offers
    // a firmware update.
    bool lightingFrame;
    FeatureKeyMapLayout featureKeyMap;
};

// Every model, in detection order.
std::span<const KeyboardModel> KeyboardModelTable();

// The type shown before any keyboard was ever connected.
int DefaultDeviceType();

// The record of a defined type, nullptr for any other.
const KeyboardModel* FindDeviceType(int deviceType);
// The model name of a defined type, empty for any other.
std::wstring ModelNameOf(int deviceType);
// The protocol family of a defined type, None for any other.
ProtocolFamily FamilyOf(int deviceType);
// True for a receiver of the output family (see KeyboardModel::receiver).
bool IsReceiver(int deviceType);
// The defined types, in table order.
std::vector<int> DefinedDeviceTypes();

// The models the program detects, in detection order: every record with a display name.
const std::vector<KeyboardModel>& SupportedKeyboardTable();

}  // namespace qx
