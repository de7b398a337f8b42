// What scripts read: the JSON of list, show, effect --list and macro list against the shape the
// README documents, on every detected keyboard type, and the exit codes of the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "device/device_types.h"
#include "linux/function_names.h"
#include "resources/text_language.h"
#include "resources/ui_texts.h"
#include "storage/utf8_text.h"
#include "tests/linux/qxkb_process.h"

namespace qx::test {
namespace {

using nlohmann::json;

// The JSON kinds a documented field may take; nlohmann's is_number_integer accepts signed and
// unsigned integers but not floats, so 1.0 fails Integer.
enum class Kind { Integer, Text, TextOrNull, Boolean, Array, Object };

// The documented fields of one object, each with its kind: no field more, none less.
using Shape = std::map<std::string, Kind>;

// Top-level object of "list --json".
const Shape kListShape = {{"version", Kind::Integer}, {"keyboards", Kind::Array}};
const Shape kKeyboardShape = {{"type", Kind::Integer}, {"name", Kind::Text}, {"usb_id", Kind::Text},
                              {"node", Kind::Text}, {"access", Kind::Boolean}};
// Top-level object of "show --json"; its effect, functions, colours and macros are checked with
// the shapes below.
const Shape kShowShape = {{"version", Kind::Integer}, {"model", Kind::Text},      {"type", Kind::Integer},
                          {"connected", Kind::Boolean}, {"profile", Kind::Integer}, {"current", Kind::Boolean},
                          {"effect", Kind::Object},    {"functions", Kind::Array}, {"colours", Kind::Array},
                          {"macros", Kind::Array}};
// In show the effect name may be null, while in the effect listing every name must be text.
const Shape kEffectShape = {{"number", Kind::Integer}, {"name", Kind::TextOrNull}};
const Shape kListedEffectShape = {{"number", Kind::Integer}, {"name", Kind::Text}};
const Shape kFunctionShape = {{"key", Kind::Text}, {"code", Kind::Text}, {"category", Kind::Text}, {"function", Kind::Text}};
const Shape kColourShape = {{"key", Kind::Text}, {"code", Kind::Text}, {"rgb", Kind::Text}};
const Shape kMacroShape = {{"name", Kind::Text}, {"steps", Kind::Integer}, {"repeat", Kind::Integer},
                           {"repeat_delay", Kind::Integer}};
const Shape kEffectListShape = {{"version", Kind::Integer}, {"type", Kind::Integer}, {"effects", Kind::Array}};
const Shape kMacroListShape = {{"version", Kind::Integer}, {"macros", Kind::Array}};

bool IsKind(const json& value, Kind kind) {
    switch (kind) {
        case Kind::Integer: return value.is_number_integer();
        case Kind::Text: return value.is_string();
        case Kind::TextOrNull: return value.is_string() || value.is_null();
        case Kind::Boolean: return value.is_boolean();
        case Kind::Array: return value.is_array();
        case Kind::Object: return value.is_object();
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// Empty when value has exactly shape's fields, each of its kind; else where it differs.
std::string ShapeFaults(const json& value, const Shape& shape, const std::string& where) {
    // A non-object yields one fault and no field checks.
    if (!value.is_object()) return where + " is not an object\n";
    std::string faults;
    // First pass finds missing and wrong-kind fields, second pass finds extra ones; e.g.
    // {"version":1,"keyboards":[],"x":0} against kListShape gives only "list.x is not documented".
    for (const auto& [field, kind] : shape) {
        if (!value.contains(field)) {
            faults += where + "." + field + " is missing\n";
        } else if (!IsKind(value[field], kind)) {
            faults += where + "." + field + " has the wrong kind: " + value[field].dump() + "\n";
        }
    }
    for (const auto& item : value.items()) {
        if (!shape.count(item.key())) faults += where + "." + item.key() + " is not documented\n";
    }
    return faults;
}

// Every element of value[field] against shape.
std::string ItemFaults(const json& value, const std::string& field, const Shape& shape) {
    std::string faults;
    // A missing or non-array field gives one fault named by the field alone, with no per-element
    // checks.
    if (!value.contains(field) || !value[field].is_array()) return field + " is not a list\n";
    for (std::size_t i = 0; i < value[field].size(); ++i) {
        // Elements are named by position, e.g. "functions[1]", so a fault points at the offending
        // entry.
        faults += ShapeFaults(value[field][i], shape, field + "[" + std::to_string(i) + "]");
    }
    return faults;
}

// The single JSON document of a successful run.
json Document(const ProcessResult& result) {
    // EXPECT rather than ASSERT so a failed run still reports what it printed; the third parse
    // argument disables exceptions, turning bad output into a discarded value.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const json document = json::parse(result.out, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << result.out;
    return document;
}

// Looks up the effect among the type's named effects and returns its English UI text as UTF-8, or
// an empty string when the number has no name.
std::string EnglishEffectName(int type, int effect) {
    for (const linux_cli::EffectName& name : linux_cli::EffectNamesOf(type)) {
        if (name.effect == effect) return ToUtf8(GetUIText(name.textId, kLangEnglish));
    }
    return {};
}

// Parameterised by the keyboard type passed to --simulate.
class QxkbJson : public ::testing::TestWithParam<int> {};

TEST_P(QxkbJson, ListingsHaveTheDocumentedShapeAndWhatIsStored) {
    const int type = GetParam();
    const KeyboardModel* model = FindDeviceType(type);
    ASSERT_NE(model, nullptr);
    // One folder per type keeps the instantiations from sharing homes.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("qxkb-json-" + std::to_string(type));
    QxkbHome home(root / "home");
    const std::string simulate = std::to_string(type);
    const std::filesystem::path steps = root / "steps.txt";
    // Five step lines, which is why the macro later lists "steps": 5.
    std::ofstream(steps) << "down A\ndelay 30\nup A\nmouse-down left\nmouse-up left\n";
    // What the listings should show: a colour, a menu function, a macro and a key that plays it.
    const std::vector<std::vector<std::string>> fixture = {
        {"effect", "3"},
        {"colour", "ff8000", "Esc"},
        {"assign", "C", "--system", "Lock PC"},
        {"macro", "create", "hello", "--steps", steps.string(), "--repeat", "2"},
        {"assign", "B", "--macro", "hello"},
    };
    // args is a copy, so prefixing --simulate leaves the fixture intact; args[2] is then the
    // command name used in the failure message.
    for (std::vector<std::string> args : fixture) {
        args.insert(args.begin(), {"--simulate", simulate});
        const ProcessResult result = home.Run(args);
        ASSERT_EQ(result.exitCode, 0) << args[2] << ": " << result.err;
    }

    const json list = Document(home.Run({"--simulate", simulate, "list", "--json"}));
    EXPECT_EQ(ShapeFaults(list, kListShape, "list") + ItemFaults(list, "keyboards", kKeyboardShape), "");
    ASSERT_EQ(list["keyboards"].size(), 1u) << list.dump();
    // "%04x:%04x" needs 10 bytes with the terminator; vendor 0x320F, product 0x5055 gives
    // "320f:5055".
    char usbId[16];
    std::snprintf(usbId, sizeof usbId, "%04x:%04x", model->vendorId, model->productId);
    EXPECT_EQ(list["keyboards"][0]["type"], type);
    EXPECT_EQ(list["keyboards"][0]["usb_id"], usbId);
    EXPECT_EQ(list["keyboards"][0]["name"], ToUtf8(model->displayName));
    EXPECT_EQ(list["keyboards"][0]["access"], true);

    const json show = Document(home.Run({"--simulate", simulate, "show", "--json"}));
    EXPECT_EQ(ShapeFaults(show, kShowShape, "show") + ShapeFaults(show["effect"], kEffectShape, "effect") +
                  ItemFaults(show, "functions", kFunctionShape) + ItemFaults(show, "colours", kColourShape) +
                  ItemFaults(show, "macros", kMacroShape),
              "");
    EXPECT_EQ(show["version"], 1);
    EXPECT_EQ(show["type"], type);
    EXPECT_EQ(show["model"], ToUtf8(model->modelName));
    EXPECT_EQ(show["connected"], true);
    // The fixture never chose a profile, so show reports profile 1 as the current one.
    EXPECT_EQ(show["profile"], 1);
    EXPECT_EQ(show["current"], true);
    // Effect 3 was set by the fixture; its name must be the English text whatever the type.
    EXPECT_EQ(show["effect"], (json{{"number", 3}, {"name", EnglishEffectName(type, 3)}}));
    // The colour was given as lowercase "ff8000" and is listed as uppercase "FF8000".
    EXPECT_EQ(show["colours"], (json::parse(R"([{"key": "Esc", "code": "0x29", "rgb": "FF8000"}])")));
    // In the order they were assigned.
    const json functions = json::parse(R"([{"key": "C", "code": "0x06", "category": "system", "function": "Lock PC"},
                                           {"key": "B", "code": "0x05", "category": "macro", "function": "hello"}])");
    EXPECT_EQ(show["functions"], functions);
    // repeat 2 comes from --repeat; repeat_delay was never given, so 1 is what the stored macro
    // holds by default.
    const json macros = json::parse(R"([{"name": "hello", "steps": 5, "repeat": 2, "repeat_delay": 1}])");
    EXPECT_EQ(show["macros"], macros);

    const json effects = Document(home.Run({"--simulate", simulate, "effect", "--list", "--json"}));
    EXPECT_EQ(ShapeFaults(effects, kEffectListShape, "effects") + ItemFaults(effects, "effects", kListedEffectShape), "");
    EXPECT_EQ(effects["type"], type);
    // The listing must hold every named effect of the type, numbered from 1 in listing order.
    ASSERT_EQ(effects["effects"].size(), linux_cli::EffectNamesOf(type).size());
    for (std::size_t i = 0; i < effects["effects"].size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(effects["effects"][i]["number"], number);
        EXPECT_EQ(effects["effects"][i]["name"], EnglishEffectName(type, number));
    }

    const json macroList = Document(home.Run({"--simulate", simulate, "macro", "list", "--json"}));
    EXPECT_EQ(ShapeFaults(macroList, kMacroListShape, "macro list") + ItemFaults(macroList, "macros", kMacroShape), "");
    EXPECT_EQ(macroList["macros"], macros);

    // A script gives what it read back to colour and assign: another home ends up the same.
    QxkbHome copy(root / "copy");
    // The effect and the macro are replayed first, since the later assign --macro names a macro
    // that must already exist.
    std::vector<std::vector<std::string>> replay = {{"effect", std::to_string(show["effect"]["number"].get<int>())},
                                                    {"macro", "create", "hello", "--steps", steps.string(), "--repeat", "2"}};
    // Each function's category becomes the assign option, e.g. category "system" gives "--system".
    for (const json& colour : show["colours"]) replay.push_back({"colour", colour["rgb"], colour["key"]});
    for (const json& function : show["functions"]) {
        replay.push_back({"assign", function["key"], "--" + function["category"].get<std::string>(), function["function"]});
    }
    for (std::vector<std::string> args : replay) {
        args.insert(args.begin(), {"--simulate", simulate});
        const ProcessResult result = copy.Run(args);
        EXPECT_EQ(result.exitCode, 0) << args[2] << " " << args[3] << ": " << result.err;
    }
    // The whole show document must match, so any field a script cannot feed back would show up
    // here.
    EXPECT_EQ(Document(copy.Run({"--simulate", simulate, "show", "--json"})), show);

    // A script reads the same names whatever the user's language.
    const json chineseShow = Document(home.Run({"--simulate", simulate, "show", "--json"}, {"LANG=zh_CN.UTF-8"}));
    EXPECT_EQ(chineseShow, show);
    // Files are kept when something failed, for inspection.
    if (!HasFailure()) std::filesystem::remove_all(root);
}

// The same four types the simulated runs support; test names read like "type5".
INSTANTIATE_TEST_SUITE_P(SimulatedKeyboards, QxkbJson, ::testing::Values(2, 3, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "type" + std::to_string(info.param); });

struct ExitCase {
    std::vector<std::string> args;
    int exitCode;
    // Checked as "output not empty", not for its content.
    bool printsOutput;   // something on the output stream, besides the error stream
};

// Exit 0 is success, 1 a request that could not be carried out, 2 a wrong command line.
TEST(QxkbExitCodes, SuccessErrorAndUsageAreTold) {
    const std::vector<ExitCase> cases = {
        {{"--help"}, 0, true},
        {{"macro", "list", "--help"}, 0, true},
        {{"--simulate", "5", "list"}, 0, true},
        {{"--simulate", "5", "effect", "--list", "--json"}, 0, true},
        // Could not be done: nothing to find, a name that is not there, a file that is not there.
        {{"--simulate", "none", "list"}, 1, false},
        {{"--simulate", "none", "list", "--json"}, 1, false},
        {{"--simulate", "5", "effect", "no such effect"}, 1, false},
        {{"--simulate", "5", "colour", "ff8000", "NoSuchKey"}, 1, false},
        {{"--simulate", "5", "import", "/nonexistent/settings.json"}, 1, false},
        {{"--simulate", "none", "apply"}, 1, false},
        // The command line itself is wrong.
        {{}, 2, false},
        {{"frobnicate"}, 2, false},
        {{"show", "--profile", "9"}, 2, false},
        {{"show", "--bogus"}, 2, false},
        {{"macro"}, 2, false},
        {{"--type", "4", "show"}, 2, false},
        {{"--simulate", "5", "effect"}, 2, false},
        {{"--simulate", "5", "effect", "--json"}, 2, false},
        {{"--simulate", "5", "colour", "ff8000"}, 2, false},
        {{"--wire-log", "/tmp/x", "apply"}, 2, false},
    };
    // One home for all cases; each run overwrites run.out and run.err.
    QxkbHome home(std::filesystem::temp_directory_path() / "qxkb-exit-codes");
    for (const ExitCase& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        const ProcessResult result = home.Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << "qxkb " << label << "\n" << result.err;
        EXPECT_EQ(!result.out.empty(), c.printsOutput) << "qxkb " << label << "\n" << result.out;
        // Every failing run must explain itself on the error stream.
        if (c.exitCode != 0) EXPECT_NE(result.err, "") << "qxkb " << label;
    }
}

}  // namespace
}  // namespace qx::test
