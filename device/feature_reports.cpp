/*
 * Builds the byte frames sent to feature-family keyboards and to their type 1 and type 3 lighting
 * variants: command headers, mode records, LED colour tables, per-key function maps and the macro
 * library. Each builder starts from a zero-filled buffer. It places 4-byte entries at an index
 * looked up in a key-code map and skips keys that have no index or whose index is out of range.
 * The type 3 colour, key map and macro frames end with AA 55 in their last two bytes, and the mode
 * records end with AA 55 as well.
 */
#include "device/feature_reports.h"

#include <algorithm>

#include "device/device_types.h"
#include "device/key_codes.h"
#include "device/key_functions.h"
#include "device/report_bytes.h"

namespace qx {
namespace {
constexpr uint8_t kEndMarker0 = 0xAA;
constexpr uint8_t kEndMarker1 = 0x55;

// Mode records share this pattern and differ only in the mode, byte 1, and bytes 9 and 10.
ModeRecord BaseModeRecord(uint8_t mode, uint8_t byte1, uint8_t byte9, uint8_t byte10) {
    return {mode, byte1, 0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, byte9, byte10, 0x00, 0x00, 0x00,
            kEndMarker0, kEndMarker1};
}

void PutEndMarker(std::vector<uint8_t>& frame) {
    // A frame too short to hold the marker is left unchanged.
    if (frame.size() < 2) return;
    frame[frame.size() - 2] = kEndMarker0;
    frame[frame.size() - 1] = kEndMarker1;
}

std::optional<int> Find(const std::map<uint32_t, int>& table, int keyCode) {
    const auto it = table.find(static_cast<uint32_t>(keyCode));
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Feature-family mouse button codes of macro steps: left 01, middle 04, right 02.
std::optional<uint8_t> FeatureMacroButton(int value) {
    switch (value) {
        case 1: return 0x01;
        case 2: return 0x04;
        case 3: return 0x02;
        default: return std::nullopt;
    }
}
}  // namespace

// The command is zero-filled, so every byte not set here goes out as 0.
FeatureCommand MakeFeatureCommand(uint8_t command, uint8_t byte2, uint8_t reportCount) {
    FeatureCommand c{};
    c[0] = kFeaturePrefix;
    c[1] = command;
    c[kFeatureProfileByte] = byte2;
    c[kFeatureCountByte] = reportCount;
    return c;
}

ModeRecord Type1TableModeRecord(int entry) {
    // The last table entry carries the custom-colour mode with byte 9 at 0x0F. Earlier entries use
    // their own number as the mode and 0x10. Byte 1 is 1 in table records and 0 in current-mode
    // records.
    if (entry == kType1ModeTableEntries) return BaseModeRecord(kCustomColourMode, 0x01, 0x0F, 0x0C);
    return BaseModeRecord(static_cast<uint8_t>(entry), 0x01, 0x10, 0x0C);
}

ModeRecord Type1CurrentModeRecord(uint8_t mode) { return BaseModeRecord(mode, 0x00, 0x10, 0x0C); }

ModeRecord Type3CurrentModeRecord(uint8_t mode) { return BaseModeRecord(mode, 0x00, 0x0F, 0x0F); }

std::vector<uint8_t> BuildType1LightingFrame(uint8_t mode, const std::vector<KeyRgbRow>& colours,
                                             const std::map<uint32_t, int>& lightIndex) {
    std::vector<uint8_t> frame(kType1LightingFrameSize, 0);
    for (int k = 1; k <= kType1ModeTableEntries; ++k) {
        const ModeRecord r = Type1TableModeRecord(k);
        PutBytes(frame, static_cast<std::size_t>(k - 1) * kModeRecordSize, r);
    }
    // Every LED entry gets its marker byte even without a colour, so an uncoloured LED goes out as
    // marker plus black.
    for (int j = 0; j < kType1LedCount; ++j) frame[kType1LedTable + 4 * static_cast<std::size_t>(j)] = kType1LedMarker;
    // A later row for the same LED overwrites an earlier one.
    for (const KeyRgbRow& row : colours) {
        const auto li = Find(lightIndex, row.keyCode);
        if (!li || *li < 0 || *li >= kType1LedCount) continue;
        const WireColour c = ColourToWire(static_cast<uint32_t>(row.keyRgb));
        const std::size_t at = kType1LedTable + 4 * static_cast<std::size_t>(*li);
        frame[at + 1] = c.red;
        frame[at + 2] = c.green;
        frame[at + 3] = c.blue;
    }
    PutBytes(frame, kType1CurrentModeRecord, Type1CurrentModeRecord(mode));
    return frame;
}

FeatureCommand BuildType3ModeReport(uint8_t mode) {
    FeatureCommand report{};
    const ModeRecord r = Type3CurrentModeRecord(mode);
    // The mode record fills the first bytes of an otherwise zero report.
    std::copy(r.begin(), r.end(), report.begin());
    return report;
}

std::vector<uint8_t> BuildType3ColourFrame(const std::vector<KeyRgbRow>& colours,
                                           const std::map<uint32_t, int>& lightIndex) {
    std::vector<uint8_t> frame(kType3ColourFrameSize, 0);
    // Every entry carries its own index in byte 0. For example, light index 5 fills bytes 20 to 23
    // with 05, red, green and blue.
    for (int j = 0; j < kType3ColourEntries; ++j) frame[4 * static_cast<std::size_t>(j)] = static_cast<uint8_t>(j);
    for (const KeyRgbRow& row : colours) {
        const auto li = Find(lightIndex, row.keyCode);
        if (!li || *li < 0 || *li > kType3MaxLightIndex) continue;
        const WireColour c = ColourToWire(static_cast<uint32_t>(row.keyRgb));
        const std::size_t at = 4 * static_cast<std::size_t>(*li);
        frame[at] = static_cast<uint8_t>(*li);
        frame[at + 1] = c.red;
        frame[at + 2] = c.green;
        frame[at + 3] = c.blue;
    }
    PutEndMarker(frame);
    return frame;
}

std::optional<FeatureKeyMapShape> FeatureKeyMapShapeFor(int deviceType) {
    const KeyboardModel* model = FindDeviceType(deviceType);
    // Models outside the feature family have no key map shape.
    if (!model || model->family != ProtocolFamily::Feature) return std::nullopt;
    const FeatureKeyMapLayout& map = model->featureKeyMap;
    return FeatureKeyMapShape{map.reports, map.size, map.maxKeyIndex};
}

std::optional<std::array<uint8_t, 4>> FeatureKeyEntry(const KeyMacroRow& row, const std::vector<MacroRow>& macros) {
    switch (row.macroType) {
        case kKeyFunctionKey:
            // The second value's usage or modifier bit comes before the first value's.
            return std::array<uint8_t, 4>{0x02, UsageOrModifierBit(row.macroValue2), UsageOrModifierBit(row.macroValue),
                                          0x00};
        case kKeyFunctionSystem: {
            // An unknown system command yields 02 00 00 00.
            const auto keys = SystemCommandKeys(row.macroValue).value_or(ModifiedUsage{});
            return std::array<uint8_t, 4>{0x02, keys.modifier, keys.usage, 0x00};
        }
        case kKeyFunctionMultimedia:
            return std::array<uint8_t, 4>{0x03, MultimediaUsage(row.macroValue).value_or(0), 0x00, 0x00};
        case kKeyFunctionMouse:
            return std::array<uint8_t, 4>{0x01, 0x01, MouseButtonBit(row.macroValue, false).value_or(0), 0x00};
        case kKeyFunctionMacro: {
            const auto index = MacroIndexByte(macros, row.macroValue);
            if (!index) return std::nullopt;
            // Byte 2 flags repeating, and byte 3 carries the low byte of the count. A playTimes of
            // 3 gives 06, index, 01, 03, and a playTimes of 1 gives 06, index, 00, 01.
            const int playTimes = macros[*index].playTimes;
            return std::array<uint8_t, 4>{0x06, *index, static_cast<uint8_t>(playTimes > 1 ? 1 : 0),
                                          static_cast<uint8_t>(playTimes & 0xFF)};
        }
        default:
            return std::nullopt;
    }
}

std::vector<uint8_t> BuildFeatureKeyMapFrame(int deviceType, const std::vector<KeyMacroRow>& functions,
                                             const std::map<uint32_t, int>& keyIndex,
                                             const std::vector<MacroRow>& macros) {
    const auto shape = FeatureKeyMapShapeFor(deviceType);
    // A type outside the feature family gets an empty frame.
    if (!shape) return {};
    std::vector<uint8_t> frame(shape->size, 0);
    for (const KeyMacroRow& row : functions) {
        // Rows with no function leave their entry zero.
        if (row.macroType == 0) continue;
        const auto ki = Find(keyIndex, row.keyCode);
        // maxKeyIndex keeps entries clear of the marker. With a size of 514, (514 - 2) / 4 - 1 =
        // 127, and entry 127 fills bytes 508 to 511, just before the marker at 512.
        if (!ki || *ki < 0 || *ki > shape->maxKeyIndex) continue;
        const auto entry = FeatureKeyEntry(row, macros);
        if (entry) PutBytes(frame, 4 * static_cast<std::size_t>(*ki), *entry);
    }
    PutEndMarker(frame);
    return frame;
}

std::vector<std::array<uint8_t, 4>> FeatureMacroEvents(const std::vector<MacroRecordRow>& steps) {
    std::vector<std::array<uint8_t, 4>> events;
    bool afterDelay = false;   // the delay mark: clear at the start of each block
    for (const MacroRecordRow& step : steps) {
        std::array<uint8_t, 4> event{};
        switch (step.type) {
            case kMacroStepDelay: {
                const unsigned ms = static_cast<unsigned>(step.value);   // the low 16 bits travel
                // For example, 300 ms goes out as 2C 01 00 50.
                events.push_back({static_cast<uint8_t>(ms & 0xFF), static_cast<uint8_t>((ms >> 8) & 0xFF), 0x00, 0x50});
                afterDelay = true;
                continue;
            }
            case kMacroStepKeyDown: event = {0x00, 0x00, VkToHidUsage(static_cast<uint32_t>(step.value)), 0xB0}; break;
            case kMacroStepKeyUp: event = {0x00, 0x00, VkToHidUsage(static_cast<uint32_t>(step.value)), 0x30}; break;
            case kMacroStepMouseDown:
            case kMacroStepMouseUp:
                // An unknown button leaves the event all zero, but it is still sent, with its gap.
                if (const auto button = FeatureMacroButton(step.value)) {
                    event = {0x00, 0x00, *button, static_cast<uint8_t>(step.type == kMacroStepMouseDown ? 0x90 : 0x10)};
                }
                break;
            default:
                events.push_back({0, 0, 0, 0});   // unknown step: a blank event, the mark stays
                continue;
        }
        // A 10 ms delay (0A 00 00 50) is inserted between two non-delay events, but none goes
        // before the first event or right after an explicit delay. Key down then key up of one key
        // yields down, 10 ms, up.
        if (!afterDelay && !events.empty()) events.push_back({0x0A, 0x00, 0x00, 0x50});
        events.push_back(event);
        afterDelay = false;
    }
    return events;
}

std::optional<std::vector<uint8_t>> BuildFeatureMacroFrame(const std::vector<MacroSteps>& library) {
    // The directory of 4-byte entries fills the front, and blocks follow it. p always marks where
    // the next block starts.
    std::vector<uint8_t> frame(kFeatureMacroBlocksStart, 0);
    std::size_t p = kFeatureMacroBlocksStart;
    // Macros beyond the directory's capacity are left out.
    const std::size_t count = std::min(library.size(), kFeatureMacroDirectoryEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t dir = 4 * i;
        if (library[i].steps.empty()) {
            // An empty macro is marked by FF FF FF FF in its directory entry and gets no block.
            std::fill_n(frame.begin() + static_cast<std::ptrdiff_t>(dir), 4, 0xFF);
            continue;
        }
        const auto events = FeatureMacroEvents(library[i].steps);
        // Each block is an 8-byte header, whose first two bytes hold the event count
        // little-endian, followed by the 4-byte events.
        const std::size_t blockSize = 8 + 4 * events.size();
        // Room for one more report is kept for the end marker. A library that does not fit yields
        // nullopt rather than a truncated frame.
        if (p + blockSize + kFeatureFrameReport > kMaxFeatureMacroFrame) return std::nullopt;
        // The directory entry holds the block's offset little-endian in its first two bytes, and
        // the other two bytes stay zero.
        PutLe16(frame, dir, static_cast<unsigned>(p));
        frame.resize(p + blockSize, 0);
        PutLe16(frame, p, static_cast<unsigned>(events.size()));
        for (std::size_t e = 0; e < events.size(); ++e) PutBytes(frame, p + 8 + 4 * e, events[e]);
        p += blockSize;
    }
    // The size is rounded up to whole reports and then one report is added, so the end marker
    // lands in a report that holds no block data. A library that ends 2.5 reports in becomes 3 + 1
    // = 4 reports.
    const std::size_t reports = (p + kFeatureFrameReport - 1) / kFeatureFrameReport + 1;
    if (reports * kFeatureFrameReport > kMaxFeatureMacroFrame) return std::nullopt;
    // The returned frame is always a whole number of reports.
    frame.resize(reports * kFeatureFrameReport, 0);
    PutEndMarker(frame);
    return frame;
}

}  // namespace qx
