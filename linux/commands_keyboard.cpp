// The commands that show and change what the keyboard holds.
#include <set>

#include "device/device_types.h"
#include "linux/command_support.h"
#include "linux/function_names.h"
#include "resources/text_language.h"
#include "resources/ui_texts.h"
#include "sim/keyboard_models.h"
#include "storage/utf8_text.h"
#include "window_rules/key_menu_rules.h"

namespace qx::linux_cli {
namespace {

// Implements the keyboard commands: listing the keyboards present, showing a profile as text or
// JSON, listing and choosing light effects, colouring keys, assigning key functions, choosing a
// profile, resetting, and sending stored settings again. Reading commands take rows from the
// controller's ConfigDatabase and turn codes into names through the layout's key names and the UI
// texts. Changing commands parse every argument first, then call RequireKeyboard and usually
// RequireWritableDatabase, and only then call the QxKBController. A failed check returns its exit
// code at once, so a bad argument never reaches the keyboard or the store.
struct PresentKeyboard {
    int deviceType = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string node;
    std::wstring displayName;
};

// What the device manager would find: the table's keyboards whose vendor interface is listed.
std::vector<PresentKeyboard> PresentKeyboards(HidApi& api) {
    // If Init fails the list stays empty, and ListKeyboards then reports that no supported
    // keyboard was found.
    std::vector<PresentKeyboard> present;
    if (api.Init() != 0) return present;
    const std::vector<HidInterfaceInfo> interfaces = api.EnumerateAll();
    // The enumeration is held in a local copy, so the API is closed before any table matching
    // starts.
    api.Exit();
    for (const HidInterfaceInfo& info : interfaces) {
        // Every interface is checked against every table row, and each row whose ids and interface
        // pattern match adds its own entry.
        for (const KeyboardModel& row : SupportedKeyboardTable()) {
            if (row.vendorId != info.vendorId || row.productId != info.productId) continue;
            if (!IsVendorInterface(info, row.interfacePattern)) continue;
            present.push_back({row.deviceType, info.vendorId, info.productId, info.path, row.displayName});
        }
    }
    return present;
}

// Empty when deviceType's list has no such effect.
std::wstring EffectTitle(int deviceType, int effect, int language) {
    // A type with no light effect family yields an empty list, so the title comes back empty.
    for (const EffectName& name : EffectNamesOf(deviceType)) {
        if (name.effect == effect) return GetUIText(name.textId, language);
    }
    return {};
}

// A function's category as the option of qxkb assign that gives it, for scripts.
const char* CategoryWord(int category) {
    // Any category outside these six is reported as other.
    switch (category) {
        case kCategorySystem: return "system";
        case kCategoryMultimedia: return "multimedia";
        case kCategoryMouse: return "mouse";
        case kCategoryMacro: return "macro";
        case kCategoryKeyCombination: return "combo";
        case kCategoryLight: return "light";
        default: return "other";
    }
}

// The function alone, as qxkb assign takes it back: the menu item, the macro's name or the combination.
std::wstring FunctionName(const KeyMacroRow& row, int language, const std::vector<MacroRow>& macros) {
    // For a macro row, macroValue holds the macro's id. The library's name for that id is
    // preferred, and the stored macroDesc is used when no macro in macros has that id.
    if (row.macroType == kCategoryMacro) {
        for (const MacroRow& macro : macros) {
            if (macro.macroId == row.macroValue) return macro.name;
        }
        return row.macroDesc;
    }
    // For the other categories the submenu item's text is used in the given language; a value with
    // no submenu item gives an empty text, and macroDesc takes its place.
    const std::wstring item = MenuItemText(row.macroType, row.macroValue, language);
    return item.empty() ? row.macroDesc : item;
}

// The first-level menu row's text of category, as the key menu shows it.
std::wstring CategoryTitle(int category, int language) {
    for (const KeyMenuItem& item : FirstLevelMenuItems()) {
        if (item.id == category) return GetUIText(item.textId, language);
    }
    return {};
}

// The five listed categories get their first-level menu title, then ': ', then the function's
// name; any other category shows its stored macroDesc unchanged.
std::wstring FunctionText(const KeyMacroRow& row, int language, const std::vector<MacroRow>& macros) {
    switch (row.macroType) {
        case kCategorySystem:
        case kCategoryMultimedia:
        case kCategoryMouse:
        case kCategoryMacro:
        case kCategoryKeyCombination:
            return CategoryTitle(row.macroType, language) + L": " + FunctionName(row, language, macros);
        default: return row.macroDesc;
    }
}

// Shows the same profile as ShowProfile, but the names are always English, and everything is
// gathered for a single PrintJson call.
int ShowProfileJson(Session& session, int shown, Streams io) {
    using nlohmann::json;
    QxKBController& c = session.Controller();
    ConfigDatabase& db = c.Database();
    const LayoutKeyNames& keys = c.KeyNames();
    std::wstring mode;
    // The profile's lightmode value is stored as decimal text, and DecimalTextToInt turns it into
    // the effect number.
    db.GetConfigValue(shown, L"lightmode", mode);
    const int effect = DecimalTextToInt(mode);
    // An effect missing from the type's list leaves effectName empty, which is written below as
    // JSON null.
    const std::wstring effectName = EffectTitle(c.DeviceType(), effect, kLangEnglish);

    std::vector<MacroRow> macros;
    db.GetMacros(macros);
    std::vector<KeyMacroRow> functions;
    db.GetKeyMacros(shown, functions);
    json functionList = json::array();
    for (const KeyMacroRow& row : functions) {
        functionList.push_back({{"key", Narrow(keys.NameOf(static_cast<uint32_t>(row.keyCode)))},
                                {"code", KeyCodeText(static_cast<uint32_t>(row.keyCode))},
                                {"category", CategoryWord(row.macroType)},
                                {"function", Narrow(FunctionName(row, kLangEnglish, macros))}});
    }
    std::vector<KeyRgbRow> colours;
    db.GetKeyRgbs(shown, colours);
    json colourList = json::array();
    for (const KeyRgbRow& row : colours) {
        colourList.push_back({{"key", Narrow(keys.NameOf(static_cast<uint32_t>(row.keyCode)))},
                              {"code", KeyCodeText(static_cast<uint32_t>(row.keyCode))},
                              {"rgb", Narrow(ColourText(static_cast<uint32_t>(row.keyRgb)).substr(1))}});
    }
    // current is true only when the shown profile equals the controller's current profile.
    PrintJson(io, {{"version", kJsonOutputVersion},
                   {"model", Narrow(ModelNameOf(c.DeviceType()))},
                   {"type", c.DeviceType()},
                   {"connected", c.IsConnected()},
                   {"profile", shown},
                   {"current", shown == c.CurrentProfile()},
                   {"effect", {{"number", effect}, {"name", effectName.empty() ? json() : json(Narrow(effectName))}}},
                   {"functions", functionList},
                   {"colours", colourList},
                   {"macros", MacrosJson(db)}});
    return kExitOk;
}

}  // namespace

int ListKeyboards(const SessionOptions& options, Output output, Streams io) {
    // When options.simulate is set, the HID API comes from SimulateKeyboards and a failure there
    // ends the command; otherwise the hidraw backend is used.
    std::unique_ptr<HidApi> api;
    sim::WireLog log;
    if (options.simulate) {
        std::wstring error;
        api = SimulateKeyboards(*options.simulate, log, error);
        if (!api) return Fail(io, error);
    } else {
        api = std::make_unique<HidrawBackend>();
    }
    const std::vector<PresentKeyboard> present = PresentKeyboards(*api);
    // An empty match is an error exit, so a script can test the exit code to learn whether a
    // keyboard is present.
    if (present.empty()) return Fail(io, L"no supported keyboard found");
    nlohmann::json list = nlohmann::json::array();
    for (const PresentKeyboard& keyboard : present) {
        char ids[16];
        // Both ids are printed as four lowercase hex digits, e.g. vendor 0x1A2C and product 0x0001
        // give 1a2c:0001.
        std::snprintf(ids, sizeof ids, "%04x:%04x", keyboard.vendorId, keyboard.productId);
        // Simulated keyboards have no node to open.
        const bool access = options.simulate || ::access(keyboard.node.c_str(), R_OK | W_OK) == 0;
        // JSON entries are only collected in this loop; the document is printed once after it.
        if (output == Output::Json) {
            list.push_back({{"type", keyboard.deviceType},
                            {"name", Narrow(keyboard.displayName)},
                            {"usb_id", ids},
                            {"node", keyboard.node},
                            {"access", access}});
            continue;
        }
        io.out << "type " << keyboard.deviceType << "  " << Narrow(keyboard.displayName) << "  " << ids << "  " << keyboard.node;
        // A node that cannot be opened for both reading and writing is still listed, but marked.
        if (!access) io.out << "  (no access)";
        io.out << '\n';
    }
    if (output == Output::Json) PrintJson(io, {{"version", kJsonOutputVersion}, {"keyboards", list}});
    return kExitOk;
}

int ShowProfile(Session& session, std::optional<int> profile, Output output, Streams io) {
    QxKBController& c = session.Controller();
    // Without an argument, the controller's current profile is shown. Either way the number must
    // be 1 to 5 before anything is read.
    const int shown = profile.value_or(c.CurrentProfile());
    if (shown < 1 || shown > 5) return Fail(io, L"profiles are numbered 1 to 5");
    // JSON output branches off here and never uses the view's language.
    if (output == Output::Json) return ShowProfileJson(session, shown, io);
    const int language = session.View().Language();
    ConfigDatabase& db = c.Database();
    const LayoutKeyNames& keys = c.KeyNames();

    io.out << "model " << Narrow(ModelNameOf(c.DeviceType())) << " (type " << c.DeviceType() << "), "
           << (c.IsConnected() ? "connected" : "not connected") << '\n';
    io.out << "profile " << shown << (shown == c.CurrentProfile() ? " (current)" : "") << '\n';
    std::wstring mode;
    db.GetConfigValue(shown, L"lightmode", mode);
    const int effect = DecimalTextToInt(mode);
    const std::wstring effectTitle = EffectTitle(c.DeviceType(), effect, language);
    io.out << "effect " << effect << " " << (effectTitle.empty() ? "none" : Narrow(effectTitle)) << '\n';

    std::vector<MacroRow> macros;
    db.GetMacros(macros);
    std::vector<KeyMacroRow> functions;
    db.GetKeyMacros(shown, functions);
    // The heading is always printed, with ' none' added when the profile has no such rows.
    io.out << "key functions:" << (functions.empty() ? " none" : "") << '\n';
    for (const KeyMacroRow& row : functions) {
        io.out << "  " << Narrow(keys.NameOf(static_cast<uint32_t>(row.keyCode))) << "  "
               << Narrow(FunctionText(row, language, macros)) << '\n';
    }
    std::vector<KeyRgbRow> colours;
    db.GetKeyRgbs(shown, colours);
    io.out << "colours:" << (colours.empty() ? " none" : "") << '\n';
    for (const KeyRgbRow& row : colours) {
        io.out << "  " << Narrow(keys.NameOf(static_cast<uint32_t>(row.keyCode))) << "  "
               << Narrow(ColourText(static_cast<uint32_t>(row.keyRgb))) << '\n';
    }
    // GetMacros takes no profile, so the same macro library is listed for every profile.
    io.out << "macros:" << (macros.empty() ? " none" : "") << '\n';
    for (const MacroRow& macro : macros) {
        std::vector<MacroRecordRow> steps;
        // Each macro's steps are read only so they can be counted.
        db.GetMacroRecords(macro.macroId, steps);
        io.out << "  " << Narrow(macro.name) << "  " << steps.size() << " steps, repeat " << macro.playTimes << '\n';
    }
    return kExitOk;
}

int ListEffects(Session& session, Output output, Streams io) {
    const int type = session.Controller().DeviceType();
    if (output == Output::Json) {
        nlohmann::json effects = nlohmann::json::array();
        for (const EffectName& name : EffectNamesOf(type)) {
            // The JSON names are English, while the text list below uses the view's language.
            effects.push_back({{"number", name.effect}, {"name", Narrow(GetUIText(name.textId, kLangEnglish))}});
        }
        PrintJson(io, {{"version", kJsonOutputVersion}, {"type", type}, {"effects", effects}});
        return kExitOk;
    }
    for (const EffectName& name : EffectNamesOf(type)) {
        io.out << name.effect << "  " << Narrow(GetUIText(name.textId, session.View().Language())) << '\n';
    }
    return kExitOk;
}

int ChooseEffect(Session& session, const std::string& effect, Streams io) {
    QxKBController& c = session.Controller();
    // The effect, given as a number or a name, is parsed before the keyboard is required, so a bad
    // effect fails even with no keyboard present.
    const Parsed<int> mode = ParseEffect(c.DeviceType(), FromUtf8(effect));
    if (!mode.value) return Fail(io, mode.error);
    if (auto failed = RequireKeyboard(session, io)) return *failed;
    if (auto failed = RequireWritableDatabase(session, io)) return *failed;
    c.ChooseLightMode(*mode.value);
    io.out << "effect " << *mode.value << " " << Narrow(EffectTitle(c.DeviceType(), *mode.value, session.View().Language()))
           << '\n';
    return kExitOk;
}

int ColourKeys(Session& session, const std::string& colour, const std::vector<std::string>& keys, Streams io) {
    const Parsed<uint32_t> rgb = ParseColour(FromUtf8(colour));
    if (!rgb.value) return Fail(io, rgb.error);
    const LayoutKeyNames& names = session.Controller().KeyNames();
    // All keys are resolved before anything changes: a single unknown name fails the whole command
    // and no key is coloured.
    std::vector<uint32_t> codes;
    for (const std::string& key : keys) {
        const KeyLookup found = names.FindKey(FromUtf8(key));
        if (!found.key) return Fail(io, found.error);
        codes.push_back(found.key->code);
    }
    if (auto failed = RequireKeyboard(session, io)) return *failed;
    if (auto failed = RequireWritableDatabase(session, io)) return *failed;
    // SetSelectedKeysColor takes only the colour, so the key codes must reach the controller
    // through SelectKeys first.
    session.Controller().SelectKeys(codes);
    session.Controller().SetSelectedKeysColor(*rgb.value);
    return kExitOk;
}

int AssignFunction(Session& session, const std::string& key, const FunctionChoice& choice, Streams io) {
    QxKBController& c = session.Controller();
    const KeyLookup found = c.KeyNames().FindKey(FromUtf8(key));
    if (!found.key) return Fail(io, found.error);
    const int language = session.View().Language();
    // The choices are tried in this order and only the first one present is used; when none is
    // present, the row comes from DefaultKeyRecord.
    Parsed<KeyMacroRow> row;
    if (choice.system) {
        row = ParseMenuFunction(kCategorySystem, FromUtf8(*choice.system), language);
    } else if (choice.multimedia) {
        row = ParseMenuFunction(kCategoryMultimedia, FromUtf8(*choice.multimedia), language);
    } else if (choice.mouse) {
        row = ParseMenuFunction(kCategoryMouse, FromUtf8(*choice.mouse), language);
    } else if (choice.combination) {
        row = ParseCombination(FromUtf8(*choice.combination), c.KeyNames());
    } else if (choice.macro) {
        // FindMacroId reads the store, so the writable check comes before the name lookup, as in
        // CreateMacro.
        if (auto failed = RequireWritableDatabase(session, io)) return *failed;
        const std::wstring name = FromUtf8(*choice.macro);
        const int id = FindMacroId(session, name);
        if (id == 0) return Fail(io, L"no macro named '" + name + L"' (qxkb macro list)");
        row = {MacroChoiceRecord(id, name), {}};
    } else {
        row = {DefaultKeyRecord(), {}};
    }
    if (!row.value) return Fail(io, row.error);
    if (auto failed = RequireKeyboard(session, io)) return *failed;
    if (auto failed = RequireWritableDatabase(session, io)) return *failed;
    // AssignKeyFunction receives only the row, so the key has to be selected by SetSelectedKey
    // before it.
    c.SetSelectedKey(found.key->code);
    c.AssignKeyFunction(*row.value);
    return kExitOk;
}

int SelectProfile(Session& session, int profile, Streams io) {
    // Only the keyboard is required here; unlike the other changing commands, no writable database
    // check is made.
    if (auto failed = RequireKeyboard(session, io)) return *failed;
    session.Controller().ChooseProfileByHand(profile);
    io.out << "profile " << profile << '\n';
    return kExitOk;
}

int ResetKeyboard(Session& session, Streams io) {
    if (auto failed = RequireKeyboard(session, io)) return *failed;
    if (auto failed = RequireWritableDatabase(session, io)) return *failed;
    // ResetSettings' result becomes the exit code: false gives kExitFailure with no message
    // printed here.
    return session.Controller().ResetSettings() ? kExitOk : kExitFailure;
}

int ApplyStored(Session& session, Streams io) {
    if (auto failed = RequireKeyboard(session, io)) return *failed;
    // Unlike the commands that change settings, this one does not require a writable database.
    session.Controller().RefreshCurrentModel();
    return kExitOk;
}

}  // namespace qx::linux_cli
