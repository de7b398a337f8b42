/*
 * Converts one keyboard model's stored settings to and from a single JSON text. ExportSettings
 * reads profiles 1 to 5 (config values, key colours, key functions) and then the macro library
 * with its steps. ReadSettings hands the text to Reader, which checks each field's type and range
 * before taking it. Reader keeps only the first fault, with a path such as "profiles[0].rgb", and
 * a stage that moves forward as the header checks pass. WriteSettings then replaces the database
 * contents inside one batch, giving macros new ids and pointing macro functions at them.
 */
#include "exchange/settings_json.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "device/device_types.h"
#include "resources/raw_input_event.h"
#include "storage/utf8_text.h"
#include "window_rules/key_menu_rules.h"
#include "window_rules/macro_recording.h"

namespace qx {
namespace {

using nlohmann::json;

// Profile numbers 1 to 5 bound both the export loop and the range an imported "profile" must fall
// in.
constexpr int kFirstProfile = 1;
constexpr int kLastProfile = 5;
// The only config names that are exported or accepted; Profile compares a name against these two
// entries by index, so a third name also needs that comparison widened.
const wchar_t* const kConfigKeys[] = {L"lightmode", L"version"};

// Reading checks every type before it takes a value: nothing in a damaged file can throw.
class Reader {
public:
    // keys_ is a reference, so the LayoutKeyNames must outlive the Reader; ReadSettings keeps both
    // alive for one call.
    Reader(int deviceType, const LayoutKeyNames& keys) : deviceType_(deviceType), keys_(keys) {}

    Parsed<ImportedSettings> Read(const std::string& text);
    const SettingsFault& Fault() const { return fault_; }

private:
    // Only the first fault counts: later calls leave error_ and fault_ untouched, so the message
    // names the earliest bad place. fault_ takes stage_ as it is at that moment, and its model is
    // reset to empty. Always returns false, so checks can end with return Fail(...).
    bool Fail(const std::string& where, const std::wstring& why) {
        if (error_.empty()) {
            error_ = FromUtf8(where) + L": " + why;
            fault_ = {stage_, FromUtf8(where), {}};
        }
        return false;
    }
    // Accepts only JSON integers inside [low, high] and writes out only on success; callers pass
    // bounds that fit an int, so the final cast keeps the value.
    bool Integer(const json& object, const std::string& where, const char* field, long long low, long long high,
                 int& out);
    bool Text(const json& object, const std::string& where, const char* field, std::wstring& out);
    bool StoredText(const json& value, const std::string& where, std::wstring& out);
    bool Key(const json& object, const std::string& where, int& code);
    bool Profile(const json& item, const std::string& where, ImportedProfile& out);
    bool Colour(const json& item, const std::string& where, KeyRgbRow& out);
    bool Function(const json& item, const std::string& where, KeyMacroRow& out);
    bool Macro(const json& item, const std::string& where, ImportedMacro& out);
    bool Step(const json& item, const std::string& where, MacroRecordRow& out);

    int deviceType_;
    const LayoutKeyNames& keys_;
    std::wstring error_;
    // Until the file is known to be a settings file for this model, a fault says it is not one.
    SettingsFault::Kind stage_ = SettingsFault::Kind::kNotSettings;
    SettingsFault fault_;
};

bool Reader::Integer(const json& object, const std::string& where, const char* field, long long low, long long high,
                     int& out) {
    const auto found = object.find(field);
    if (found == object.end()) return Fail(where, L"missing \"" + FromUtf8(field) + L"\"");
    if (!found->is_number_integer()) return Fail(where + "." + field, L"not a whole number");
    // An unsigned value above INT64_MAX is clamped before the cast so it cannot turn negative:
    // 18446744073709551615 is reported as 9223372036854775807 out of range.
    const long long value = found->is_number_unsigned() ? static_cast<long long>(std::min<uint64_t>(found->get<uint64_t>(), INT64_MAX))
                                                        : found->get<long long>();
    if (value < low || value > high) {
        return Fail(where + "." + field, std::to_wstring(value) + L" is out of range " + std::to_wstring(low) + L"-" +
                                             std::to_wstring(high));
    }
    out = static_cast<int>(value);
    return true;
}

// A missing field is reported at the object's path, and a wrong value at the field's own path,
// such as "macros[0].name".
bool Reader::Text(const json& object, const std::string& where, const char* field, std::wstring& out) {
    const auto found = object.find(field);
    if (found == object.end()) return Fail(where, L"missing \"" + FromUtf8(field) + L"\"");
    return StoredText(*found, where + "." + field, out);
}

// The database gives texts back up to their first U+0000, so a text holding one would not come
// back as the file has it.
bool Reader::StoredText(const json& value, const std::string& where, std::wstring& out) {
    if (!value.is_string()) return Fail(where, L"not a text");
    const std::string& text = value.get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos) return Fail(where, L"a text cannot hold the character U+0000");
    out = FromUtf8(text);
    return true;
}

// The "key" text is looked up in the layout's key names, and the result is the key's numeric code;
// when nothing matches, the lookup's own error text becomes the message.
bool Reader::Key(const json& object, const std::string& where, int& code) {
    std::wstring text;
    if (!Text(object, where, "key", text)) return false;
    const KeyLookup key = keys_.FindKey(text);
    if (!key.key) return Fail(where + ".key", key.error);
    code = static_cast<int>(key.key->code);
    return true;
}

// rgb must be exactly three integers from 0 to 255, in red, green, blue order.
bool Reader::Colour(const json& item, const std::string& where, KeyRgbRow& out) {
    if (!item.is_object()) return Fail(where, L"not an object");
    if (!Key(item, where, out.keyCode)) return false;
    const auto rgb = item.find("rgb");
    if (rgb == item.end() || !rgb->is_array() || rgb->size() != 3) return Fail(where + ".rgb", L"needs [red, green, blue]");
    int parts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const json& part = (*rgb)[i];
        if (!part.is_number_integer()) return Fail(where + ".rgb", L"colour parts are whole numbers");
        // Unsigned parts are clamped to 256, so any oversized part fails the range check below as
        // 256 instead of wrapping.
        const long long value = part.is_number_unsigned() ? static_cast<long long>(std::min<uint64_t>(part.get<uint64_t>(), 256))
                                                          : part.get<long long>();
        if (value < 0 || value > 255) return Fail(where + ".rgb", L"colour part " + std::to_wstring(value) + L" is out of range 0-255");
        parts[i] = static_cast<int>(value);
    }
    // Every imported colour row is marked with kKeyRgbLight whatever the database held before.
    out.light = kKeyRgbLight;
    // Red goes in the low byte: [255, 0, 0] packs to 0x0000FF, and [0, 0, 255] packs to 0xFF0000.
    // ExportSettings unpacks the bytes in the same order.
    out.keyRgb = parts[0] | (parts[1] << 8) | (parts[2] << 16);
    return true;
}

// All five fields are read and range-checked before the type-specific checks, so a missing "desc"
// fails even when the value is wrong.
bool Reader::Function(const json& item, const std::string& where, KeyMacroRow& out) {
    if (!item.is_object()) return Fail(where, L"not an object");
    if (!Key(item, where, out.keyCode)) return false;
    if (!Integer(item, where, "type", kCategorySystem, kCategoryKeyCombination, out.macroType)) return false;
    if (!Integer(item, where, "value", 0, INT32_MAX, out.macroValue)) return false;
    if (!Integer(item, where, "value2", 0, 255, out.macroValue2)) return false;
    if (!Integer(item, where, "value3", 0, INT32_MAX, out.macroValue3)) return false;
    if (!Text(item, where, "desc", out.macroDesc)) return false;
    switch (out.macroType) {
        case kCategorySystem:
        case kCategoryMultimedia:
        case kCategoryMouse:
            // For system, multimedia and mouse functions, the value must be a submenu item whose
            // own category equals the given type.
            if (CategoryOfSubmenuItem(out.macroValue) != out.macroType) {
                return Fail(where + ".value", L"no item " + std::to_wstring(out.macroValue) + L" in function type " +
                                                  std::to_wstring(out.macroType));
            }
            return true;
        case kCategoryKeyCombination:
            // A key combination needs a value no greater than 255; a value of 0 passes only when
            // value2 is nonzero.
            if (out.macroValue > 255 || (out.macroValue == 0 && out.macroValue2 == 0)) {
                return Fail(where + ".value", L"a key combination needs a key usage 1-255");
            }
            return true;
        default: return true;   // macros are checked once all of them are read
    }
}

// The allowed range of value depends on the step type. Any type past key up, up to
// kMacroStepMouseUp, is treated as a mouse step.
bool Reader::Step(const json& item, const std::string& where, MacroRecordRow& out) {
    if (!item.is_object()) return Fail(where, L"not an object");
    if (!Integer(item, where, "type", kMacroStepDelay, kMacroStepMouseUp, out.type)) return false;
    if (!Text(item, where, "desc", out.desc)) return false;
    switch (out.type) {
        case kMacroStepDelay: return Integer(item, where, "value", 0, kMaxRecordedDelayMs, out.value);
        case kMacroStepKeyDown:
        case kMacroStepKeyUp: return Integer(item, where, "value", 1, 255, out.value);
        default:
            if (!Integer(item, where, "value", kMouseCodeLeft, kMouseCodeExtraReleased, out.value)) return false;
            // Within the mouse range, codes strictly between kMouseCodeRight and
            // kMouseCodeExtraPressed are rejected, leaving two accepted bands.
            if (out.value > kMouseCodeRight && out.value < kMouseCodeExtraPressed) {
                return Fail(where + ".value", L"no mouse button " + std::to_wstring(out.value));
            }
            return true;
    }
}

// The id must be at least 1 and the name must not be empty; an empty step list is allowed.
// Duplicate ids are caught by Read, not here.
bool Reader::Macro(const json& item, const std::string& where, ImportedMacro& out) {
    if (!item.is_object()) return Fail(where, L"not an object");
    MacroRow& macro = out.macro;
    // The || chain stops at the first failing field, which matches the first-fault rule in Fail.
    if (!Integer(item, where, "id", 1, INT32_MAX, macro.macroId) || !Text(item, where, "name", macro.name) ||
        !Integer(item, where, "play_times", kMinPlayTimes, kMaxPlayTimes, macro.playTimes) ||
        !Integer(item, where, "delay_type", 0, INT32_MAX, macro.delayType) ||
        !Integer(item, where, "delay_time", 0, INT32_MAX, macro.delayTime)) {
        return false;
    }
    if (macro.name.empty()) return Fail(where + ".name", L"a macro needs a name");
    const auto steps = item.find("steps");
    if (steps == item.end() || !steps->is_array()) return Fail(where + ".steps", L"needs a list of steps");
    for (std::size_t i = 0; i < steps->size(); ++i) {
        MacroRecordRow step;
        if (!Step((*steps)[i], where + ".steps[" + std::to_string(i) + "]", step)) return false;
        // recordIndex is the step's position in the file's list, so the play order survives the
        // database round trip.
        step.recordIndex = static_cast<int>(i);
        out.steps.push_back(step);
    }
    return true;
}

// "config", "colours" and "functions" are each optional, and a missing list means no rows of that
// kind. The profile number is read first because every row is stamped with it.
bool Reader::Profile(const json& item, const std::string& where, ImportedProfile& out) {
    if (!item.is_object()) return Fail(where, L"not an object");
    if (!Integer(item, where, "profile", kFirstProfile, kLastProfile, out.profile)) return false;
    const auto config = item.find("config");
    if (config != item.end()) {
        if (!config->is_object()) return Fail(where + ".config", L"not an object");
        for (const auto& [name, value] : config->items()) {
            const std::wstring key = FromUtf8(name);
            // Any config name other than the two known ones fails the whole read rather than being
            // skipped.
            if (key != kConfigKeys[0] && key != kConfigKeys[1]) return Fail(where + ".config", L"unknown value \"" + key + L"\"");
            std::wstring text;
            if (!StoredText(value, where + ".config." + name, text)) return false;
            out.config.emplace_back(key, std::move(text));
        }
    }
    // seen is cleared for each list, so one key may have both a colour and a function, but not two
    // colours or two functions.
    std::set<int> seen;
    for (const char* list : {"colours", "functions"}) {
        const auto entries = item.find(list);
        if (entries == item.end()) continue;
        if (!entries->is_array()) return Fail(where + "." + list, L"not a list");
        seen.clear();
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const std::string at = where + "." + list + "[" + std::to_string(i) + "]";
            if (std::string(list) == "colours") {
                KeyRgbRow row;
                if (!Colour((*entries)[i], at, row)) return false;
                row.profile = out.profile;
                if (!seen.insert(row.keyCode).second) return Fail(at, L"the key is listed twice");
                out.colours.push_back(row);
            } else {
                KeyMacroRow row;
                if (!Function((*entries)[i], at, row)) return false;
                row.profile = out.profile;
                if (!seen.insert(row.keyCode).second) return Fail(at, L"the key is listed twice");
                out.functions.push_back(row);
            }
        }
    }
    return true;
}

Parsed<ImportedSettings> Reader::Read(const std::string& text) {
    // With exceptions off (third argument false), malformed or truncated text yields a discarded
    // value instead of throwing.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        // fault_ is set directly here because this path returns its own message and bypasses
        // error_ and done().
        fault_ = {SettingsFault::Kind::kNotSettings, {}, {}};
        return Parsed<ImportedSettings>::Fail(L"not a JSON file (damaged or cut short)");
    }
    ImportedSettings settings;
    // Every later exit goes through done(), so a recorded fault discards any partly built
    // settings.
    const auto done = [&]() -> Parsed<ImportedSettings> {
        if (!error_.empty()) return Parsed<ImportedSettings>::Fail(error_);
        return {std::move(settings), {}};
    };
    if (!root.is_object()) {
        Fail("file", L"not a settings object");
        return done();
    }
    std::wstring format;
    int version = 0;
    if (!Text(root, "file", "format", format)) return done();
    if (format != FromUtf8(kSettingsFormatName)) {
        Fail("format", L"not a qxkb settings file");
        return done();
    }
    // Any int is accepted here so that an unexpected version gets the version message below rather
    // than a range error.
    if (!Integer(root, "file", "version", INT32_MIN, INT32_MAX, version)) return done();
    if (version != kSettingsFormatVersion) {
        // Only a newer version becomes kVersion: with kSettingsFormatVersion 1, version 2 gives
        // kVersion and version 0 stays kNotSettings.
        if (version > kSettingsFormatVersion) stage_ = SettingsFault::Kind::kVersion;
        Fail("version", L"version " + std::to_wstring(version) + L" is not supported; this qxkb reads version " +
                            std::to_wstring(kSettingsFormatVersion));
        return done();
    }
    std::wstring model;
    if (!Text(root, "file", "model", model)) return done();
    if (model != ModelNameOf(deviceType_)) {
        stage_ = SettingsFault::Kind::kOtherModel;
        Fail("model", L"the file is for " + model + L", the keyboard is " + ModelNameOf(deviceType_));
        // The model is set after Fail because Fail rebuilds fault_ with an empty model.
        fault_.model = model;
        return done();
    }
    // From here on the file is this model's settings file, so every fault is kContent.
    stage_ = SettingsFault::Kind::kContent;
    const auto profiles = root.find("profiles");
    // The profiles list is required but may be empty.
    if (profiles == root.end() || !profiles->is_array()) {
        Fail("profiles", L"needs a list of profiles");
        return done();
    }
    std::set<int> seenProfiles;
    for (std::size_t i = 0; i < profiles->size(); ++i) {
        const std::string at = "profiles[" + std::to_string(i) + "]";
        ImportedProfile profile;
        if (!Profile((*profiles)[i], at, profile)) return done();
        // A profile number may appear only once; profile numbers need not be in order.
        if (!seenProfiles.insert(profile.profile).second) {
            Fail(at, L"profile " + std::to_wstring(profile.profile) + L" is listed twice");
            return done();
        }
        settings.profiles.push_back(std::move(profile));
    }
    const auto macros = root.find("macros");
    // The macros list is required too, even when no function uses a macro.
    if (macros == root.end() || !macros->is_array()) {
        Fail("macros", L"needs a list of macros");
        return done();
    }
    std::set<int> macroIds;
    for (std::size_t i = 0; i < macros->size(); ++i) {
        const std::string at = "macros[" + std::to_string(i) + "]";
        ImportedMacro macro;
        if (!Macro((*macros)[i], at, macro)) return done();
        if (!macroIds.insert(macro.macro.macroId).second) {
            Fail(at + ".id", L"macro id " + std::to_wstring(macro.macro.macroId) + L" is used twice");
            return done();
        }
        settings.macros.push_back(std::move(macro));
    }
    // Macro references are checked only after all macros are read, because a function may name a
    // macro listed later in the file.
    for (std::size_t p = 0; p < settings.profiles.size(); ++p) {
        const ImportedProfile& profile = settings.profiles[p];
        for (std::size_t f = 0; f < profile.functions.size(); ++f) {
            const KeyMacroRow& row = profile.functions[f];
            // For a macro function, value holds the file's macro id, which must be one of the ids
            // collected above.
            if (row.macroType == kCategoryMacro && !macroIds.count(row.macroValue)) {
                Fail("profiles[" + std::to_string(p) + "].functions[" + std::to_string(f) + "].value",
                     L"no macro with id " + std::to_wstring(row.macroValue) + L" in the file");
                return done();
            }
        }
    }
    return done();
}

}  // namespace

// All five profiles are always written, even when empty. A config value is written only when the
// database returns one.
std::string ExportSettings(ConfigDatabase& database, int deviceType, const LayoutKeyNames& keys) {
    json root = json::object();
    root["format"] = kSettingsFormatName;
    root["version"] = kSettingsFormatVersion;
    root["model"] = ToUtf8(ModelNameOf(deviceType));
    json profiles = json::array();
    for (int profile = kFirstProfile; profile <= kLastProfile; ++profile) {
        json entry = json::object();
        entry["profile"] = profile;
        json config = json::object();
        for (const wchar_t* key : kConfigKeys) {
            std::wstring value;
            if (database.GetConfigValue(profile, key, value)) config[ToUtf8(key)] = ToUtf8(value);
        }
        entry["config"] = config;
        std::vector<KeyRgbRow> colours;
        database.GetKeyRgbs(profile, colours);
        json colourList = json::array();
        for (const KeyRgbRow& row : colours) {
            const uint32_t rgb = static_cast<uint32_t>(row.keyRgb);
            // The key is written as KeyCodeText, which Read's Key must resolve back through
            // FindKey. The "name" field is written for people only; Colour and Function never read
            // it.
            colourList.push_back({{"key", KeyCodeText(static_cast<uint32_t>(row.keyCode))},
                                  {"name", ToUtf8(keys.NameOf(static_cast<uint32_t>(row.keyCode)))},
                                  {"rgb", {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF}}});
        }
        entry["colours"] = colourList;
        std::vector<KeyMacroRow> functions;
        database.GetKeyMacros(profile, functions);
        json functionList = json::array();
        for (const KeyMacroRow& row : functions) {
            functionList.push_back({{"key", KeyCodeText(static_cast<uint32_t>(row.keyCode))},
                                    {"name", ToUtf8(keys.NameOf(static_cast<uint32_t>(row.keyCode)))},
                                    {"type", row.macroType},
                                    {"value", row.macroValue},
                                    {"value2", row.macroValue2},
                                    {"value3", row.macroValue3},
                                    {"desc", ToUtf8(row.macroDesc)}});
        }
        entry["functions"] = functionList;
        profiles.push_back(entry);
    }
    root["profiles"] = profiles;
    std::vector<MacroRow> macros;
    database.GetMacros(macros);
    json macroList = json::array();
    for (const MacroRow& macro : macros) {
        std::vector<MacroRecordRow> steps;
        // Steps are fetched per macro and written in the order returned. Their macroId and
        // recordIndex are not written, because the list position carries the order back in.
        database.GetMacroRecords(macro.macroId, steps);
        json stepList = json::array();
        for (const MacroRecordRow& step : steps) {
            stepList.push_back({{"type", step.type}, {"value", step.value}, {"desc", ToUtf8(step.desc)}});
        }
        macroList.push_back({{"id", macro.macroId},
                             {"name", ToUtf8(macro.name)},
                             {"play_times", macro.playTimes},
                             {"delay_type", macro.delayType},
                             {"delay_time", macro.delayTime},
                             {"steps", stepList}});
    }
    root["macros"] = macroList;
    // Names may hold any character; a text the database holds that is not UTF-8 becomes U+FFFD
    // instead of making the dump throw.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// On success *fault becomes a default SettingsFault (kind kNone); otherwise it receives the
// Reader's first fault.
Parsed<ImportedSettings> ReadSettings(const std::string& text, int deviceType, const LayoutKeyNames& keys,
                                      SettingsFault* fault) {
    Reader reader(deviceType, keys);
    Parsed<ImportedSettings> result = reader.Read(text);
    if (fault) *fault = result.value ? SettingsFault{} : reader.Fault();
    return result;
}

std::wstring LockedDatabaseMessage(const ConfigDatabase& database, const std::wstring& detail) {
    return L"the settings database is locked by another program" + detail + L": " + FromUtf8(database.Path());
}

// Expects settings that passed ReadSettings: every macro function must name a macro id present in
// settings.macros, or newIds.at below throws std::out_of_range.
bool WriteSettings(ConfigDatabase& database, const ImportedSettings& settings, std::wstring& error) {
    // All writes go into one batch; fail() abandons it, so a write that fails midway leaves the
    // stored settings as they were.
    ConfigDatabase::Batch batch(database);
    if (!batch.IsActive()) {
        error = LockedDatabaseMessage(database, L" (or cannot be written)");
        return false;
    }
    const auto fail = [&](const std::wstring& what) {
        batch.Abandon();
        error = L"writing the settings failed (" + what + L"); nothing was changed";
        return false;
    };
    // Everything goes first: the key functions and colours of every profile, then the macro
    // library and its numbering, so the file's macros get the first ids again.
    database.ResetAllKeyData();
    database.ResetProfileData(kFirstProfile);
    // Maps each file macro id to the id the database assigns, such as file id 7 becoming 1 after
    // the reset.
    std::map<int, int> newIds;
    for (const ImportedMacro& imported : settings.macros) {
        MacroRow row = imported.macro;
        const int id = database.InsertMacro(row);
        // An id below 1 means the insert failed.
        if (id < 1) return fail(L"macro " + row.name);
        newIds[imported.macro.macroId] = id;
        // Each step is copied so its macroId can point at the new id; recordIndex stays as Read
        // set it.
        for (MacroRecordRow step : imported.steps) {
            step.macroId = id;
            if (database.InsertMacroRecord(step) < 1) return fail(L"a step of macro " + row.name);
        }
    }
    for (const ImportedProfile& profile : settings.profiles) {
        for (const auto& [key, value] : profile.config) {
            // Only the config names the file lists are set here.
            if (!database.SetConfigValue(profile.profile, key, value)) return fail(key);
        }
        for (const KeyRgbRow& colour : profile.colours) {
            if (!database.UpdateKeyRgb(colour)) return fail(L"a key colour");
        }
        for (KeyMacroRow function : profile.functions) {
            // Macro functions are redirected from the file's id to the new database id before they
            // are stored.
            if (function.macroType == kCategoryMacro) function.macroValue = newIds.at(function.macroValue);
            if (database.SetKeyMacro(function) < 1) return fail(L"a key function");
        }
    }
    return true;
}

}  // namespace qx
