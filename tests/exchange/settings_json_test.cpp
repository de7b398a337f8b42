// The settings file as a library: a file written into a model's database comes out again byte for
// byte, keys may be named instead of numbered, and a write that fails halfway changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "device/device_types.h"
#include "exchange/settings_json.h"
#include "resources/keyboard_layout.h"
#include "tests/layout/layout_test_support.h"
#include "window_rules/key_menu_rules.h"

namespace qx::test {
namespace {

constexpr int kP74 = 5;

std::string ReadData(const char* name) {
    std::ifstream in(std::string(QX_TESTDATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The P74's database as the program first makes it, and the key names of its layout.
class SettingsJson : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(database.OpenForModel(scratch.DataDir(), ModelNameOf(kP74)));
        RecordingView view;
        KeyboardLayoutTables tables;
        const KeyboardLayoutRequest request{KeyboardLayoutFilePath(QX_LAYOUT_DIR),
                                            LayoutSectionForDevice(kP74, kInitialLayoutSection), kP74, 1};
        ASSERT_EQ(LoadKeyboardLayout(request, view, database, tables), LayoutLoadResult::Loaded);
        for (const RecordedKey& key : view.keys) names.Add(key.keyValue, key.name.c_str(), key.desc.c_str());
    }

    ScratchDataDir scratch;
    ConfigDatabase database;
    LayoutKeyNames names;
};

TEST_F(SettingsJson, AFileWrittenComesOutByteForByte) {
    // An export of qxkb: macros with every kind of step, functions of every type, colours, two
    // profiles with effects.
    const std::string file = ReadData("p74_settings.json");
    ASSERT_FALSE(file.empty());
    ASSERT_NE(ExportSettings(database, kP74, names), file) << "a fresh database holds none of it";

    const Parsed<ImportedSettings> settings = ReadSettings(file, kP74, names);
    ASSERT_TRUE(settings.value.has_value()) << testing::PrintToString(settings.error);
    EXPECT_EQ(settings.value->profiles.size(), 5u);
    EXPECT_EQ(settings.value->macros.size(), 2u);
    std::wstring error;
    ASSERT_TRUE(WriteSettings(database, *settings.value, error)) << testing::PrintToString(error);
    EXPECT_EQ(ExportSettings(database, kP74, names), file);
}

TEST_F(SettingsJson, KeysMayBeNamedInsteadOfNumbered) {
    const auto file = [](const char* key) {
        return std::string(R"({"format": "qxkb-settings", "version": 1, "model": "QxKB74", "macros": [],
                               "profiles": [{"profile": 2, "colours": [{"key": "0x29", "rgb": [0, 0, 255]},
                                                                       {"key": ")") +
               key + R"(", "rgb": [1, 2, 3]}]}]})";
    };
    const Parsed<ImportedSettings> named = ReadSettings(file("right SHIFT"), kP74, names);
    ASSERT_TRUE(named.value.has_value()) << testing::PrintToString(named.error);
    ASSERT_EQ(named.value->profiles.size(), 1u);
    const std::vector<KeyRgbRow>& colours = named.value->profiles[0].colours;
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].keyCode, 0x29);
    EXPECT_EQ(colours[0].keyRgb, 0xFF0000) << "blue is the high byte";
    EXPECT_EQ(colours[1].keyCode, 0xE5);
    EXPECT_EQ(colours[1].keyRgb, 0x030201);
    EXPECT_EQ(colours[1].profile, 2);

    const Parsed<ImportedSettings> shared = ReadSettings(file("Shift"), kP74, names);
    EXPECT_FALSE(shared.value.has_value());
    EXPECT_EQ(shared.error, L"profiles[0].colours[1].key: key 'Shift' is ambiguous: say 'Left Shift' or 'Right Shift'");
}

TEST_F(SettingsJson, AWriteThatFailsHalfwayChangesNothing) {
    const Parsed<ImportedSettings> settings = ReadSettings(ReadData("p74_settings.json"), kP74, names);
    ASSERT_TRUE(settings.value.has_value());
    std::wstring error;
    ASSERT_TRUE(WriteSettings(database, *settings.value, error));
    const std::string before = ExportSettings(database, kP74, names);

    // Everything but the last function is written before the store refuses that function, which
    // assigns nothing; the extra macro shows whether the macros went back too.
    ImportedSettings broken = *settings.value;
    KeyMacroRow nothing;
    nothing.profile = broken.profiles[4].profile;
    nothing.keyCode = 0x04;
    nothing.macroType = kCategoryKeyCombination;
    broken.profiles[4].functions.push_back(nothing);
    broken.macros.push_back(broken.macros.front());
    broken.macros.back().macro.macroId = 99;
    EXPECT_FALSE(WriteSettings(database, broken, error));
    EXPECT_EQ(error, L"writing the settings failed (a key function); nothing was changed");
    EXPECT_EQ(ExportSettings(database, kP74, names), before);
}

// The window says in the user's language why a file was refused: the kind of fault must follow
// the stage the reading reached, and a fault inside names its place.
TEST_F(SettingsJson, AFaultSaysWhatKindItIsAndWhere) {
    const std::string head = R"({"format": "qxkb-settings", "version": 1, "model": "QxKB74", "macros": [], )";
    struct Case {
        const char* name;
        std::string text;
        SettingsFault::Kind kind;
        std::wstring where;
        std::wstring model;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": ", SettingsFault::Kind::kNotSettings, L"", L""},
        {"not an object", "[1, 2]", SettingsFault::Kind::kNotSettings, L"file", L""},
        {"another format", R"({"format": "x", "version": 1, "model": "QxKB74"})", SettingsFault::Kind::kNotSettings,
         L"format", L""},
        {"no version", R"({"format": "qxkb-settings", "model": "QxKB74"})", SettingsFault::Kind::kNotSettings, L"file",
         L""},
        {"an older version", R"({"format": "qxkb-settings", "version": 0, "model": "QxKB74"})",
         SettingsFault::Kind::kNotSettings, L"version", L""},
        {"a newer version", R"({"format": "qxkb-settings", "version": 2, "model": "QxKB74"})",
         SettingsFault::Kind::kVersion, L"version", L""},
        {"another model", R"({"format": "qxkb-settings", "version": 1, "model": "QxKBRS40"})",
         SettingsFault::Kind::kOtherModel, L"model", L"QxKBRS40"},
        {"no profiles", head.substr(0, head.size() - 2) + "}", SettingsFault::Kind::kContent, L"profiles", L""},
        {"a bad colour", head + R"("profiles": [{"profile": 1, "colours": [{"key": "Esc", "rgb": [1, 2]}]}]})",
         SettingsFault::Kind::kContent, L"profiles[0].colours[0].rgb", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFault fault;
        const Parsed<ImportedSettings> read = ReadSettings(c.text, kP74, names, &fault);
        ASSERT_FALSE(read.value.has_value());
        EXPECT_EQ(fault.kind, c.kind);
        EXPECT_EQ(fault.where, c.where);
        EXPECT_EQ(fault.model, c.model);
    }
    SettingsFault fault{SettingsFault::Kind::kContent, L"x", L"y"};
    ASSERT_TRUE(ReadSettings(ReadData("p74_settings.json"), kP74, names, &fault).value.has_value());
    EXPECT_EQ(fault.kind, SettingsFault::Kind::kNone) << "a good file leaves no fault behind";
}

}  // namespace
}  // namespace qx::test
