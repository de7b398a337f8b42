// Feeds arbitrary bytes to the settings file reader, as an import from any file would, against the
// P74's key names read once from the shipped layout file. A file the reader takes is written into
// a scratch database of that model and exported again: the export must read back to the same
// settings, and importing the export must give the same export byte for byte. Any crash, hang,
// sanitizer report, failed write or difference is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/layout_key_names.h"
#include "device/device_types.h"
#include "exchange/settings_json.h"
#include "resources/keyboard_layout.h"
#include "storage/config_database.h"
#include "window_rules/key_menu_rules.h"

namespace {

constexpr int kDeviceType = 5;

void Check(bool condition) {
    if (!condition) std::abort();
}

class NameRecorder : public qx::KeyboardLayoutView {
public:
    explicit NameRecorder(qx::LayoutKeyNames& names) : names_(names) {}
    void ClearItem() override { names_.Clear(); }
    void SetRect(const qx::LayoutRect&) override {}
    void SetKeyboardImage(const std::wstring&) override {}
    void SetKeyPosition(int, int) override {}
    int AddKeyItem(const wchar_t* name, const wchar_t* desc, uint32_t keyValue, const qx::LayoutRect&) override {
        names_.Add(keyValue, name, desc);
        return count_++;
    }

private:
    qx::LayoutKeyNames& names_;
    int count_ = 0;
};

// The model's database in a scratch folder (in memory where the system offers /dev/shm), with
// the colour rows a first layout load makes, as in the program.
struct Scratch {
    Scratch() {
        const std::filesystem::path shm = "/dev/shm";
        folder = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                 ("qxkb-settings-fuzzer-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "db");
        Check(database.OpenForModel(folder.wstring() + L"/", qx::ModelNameOf(kDeviceType)));
        NameRecorder recorder(names);
        qx::KeyboardLayoutTables tables;
        const qx::KeyboardLayoutRequest request{QX_LAYOUT_FILE,
                                                qx::LayoutSectionForDevice(kDeviceType, qx::kInitialLayoutSection),
                                                kDeviceType, 1};
        Check(qx::LoadKeyboardLayout(request, recorder, database, tables) == qx::LayoutLoadResult::Loaded);
        Check(!names.Empty());
    }
    ~Scratch() {
        database.CloseDatabase();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    qx::ConfigDatabase database;
    qx::LayoutKeyNames names;
};

// What a file says, without what the database numbers anew: macros are named by their place in
// the file, colours of 0 (no colour) and profiles without rows drop out.
struct Meaning {
    using Function = std::tuple<int, int, int, int, std::wstring>;
    using Step = std::tuple<int, int, std::wstring>;
    using Macro = std::tuple<std::wstring, int, int, int, std::vector<Step>>;
    std::map<std::pair<int, std::wstring>, std::wstring> config;
    std::map<std::pair<int, int>, int> colours;
    std::map<std::pair<int, int>, Function> functions;
    std::vector<Macro> macros;
};

Meaning MeaningOf(const qx::ImportedSettings& settings) {
    Meaning meaning;
    std::map<int, int> place;
    for (const qx::ImportedMacro& imported : settings.macros) {
        place[imported.macro.macroId] = static_cast<int>(meaning.macros.size());
        std::vector<Meaning::Step> steps;
        for (const qx::MacroRecordRow& step : imported.steps) steps.emplace_back(step.type, step.value, step.desc);
        const qx::MacroRow& m = imported.macro;
        meaning.macros.emplace_back(m.name, m.playTimes, m.delayType, m.delayTime, std::move(steps));
    }
    for (const qx::ImportedProfile& profile : settings.profiles) {
        for (const auto& [key, value] : profile.config) meaning.config[{profile.profile, key}] = value;
        for (const qx::KeyRgbRow& colour : profile.colours) {
            if (colour.keyRgb != 0) meaning.colours[{profile.profile, colour.keyCode}] = colour.keyRgb;
        }
        for (const qx::KeyMacroRow& row : profile.functions) {
            const int value = row.macroType == qx::kCategoryMacro ? place.at(row.macroValue) : row.macroValue;
            meaning.functions[{profile.profile, row.keyCode}] = {row.macroType, value, row.macroValue2, row.macroValue3,
                                                                 row.macroDesc};
        }
    }
    return meaning;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qx::Parsed<qx::ImportedSettings> first = qx::ReadSettings(text, kDeviceType, scratch.names);
    if (!first.value) {
        Check(!first.error.empty());
        return 0;
    }
    Check(first.error.empty());

    // Values a file leaves out keep what the database holds: the defaults, for every input alike.
    for (int profile = 1; profile <= qx::kLayoutProfileCount; ++profile) {
        Check(scratch.database.SetConfigValue(profile, L"lightmode", L"1"));
        Check(scratch.database.SetConfigValue(profile, L"version", L"1.0.1"));
    }
    std::wstring error;
    Check(qx::WriteSettings(scratch.database, *first.value, error));
    const std::string exported = qx::ExportSettings(scratch.database, kDeviceType, scratch.names);

    const qx::Parsed<qx::ImportedSettings> second = qx::ReadSettings(exported, kDeviceType, scratch.names);
    Check(second.value.has_value());
    const Meaning wanted = MeaningOf(*first.value);
    const Meaning got = MeaningOf(*second.value);
    Check(got.colours == wanted.colours);
    Check(got.functions == wanted.functions);
    Check(got.macros == wanted.macros);
    for (const auto& [where, value] : wanted.config) {
        const auto found = got.config.find(where);
        Check(found != got.config.end() && found->second == value);
    }

    Check(qx::WriteSettings(scratch.database, *second.value, error));
    Check(qx::ExportSettings(scratch.database, kDeviceType, scratch.names) == exported);
    return 0;
}
