/*
 * Starts one command-line run. It builds either simulated keyboards from the --simulate list or
 * the hidraw backend, with a matching pause clock. It then makes the db directory, applies an
 * optional model override on the settings, and builds the device manager and controller. Last it
 * opens the current model and checks that the layout was read. Controller, Manager and Api
 * dereference pointers that only Start sets, so Start must run first.
 */
#include "linux/session.h"

#include <system_error>

#include "device/device_types.h"
#include "storage/utf8_text.h"

namespace qx::linux_cli {
namespace {
const wchar_t kDeviceTypeValue[] = L"DevType";

// "none" gives an empty list; any other text is comma-separated single digits that
// sim::ModelForDeviceType knows. "3,6" gives {3,6}, while "12", "3," and "3,,6" give nullopt
// because one item is not one digit.
std::optional<std::vector<int>> ParseSimulatedTypes(const std::string& text) {
    std::vector<int> types;
    if (text == "none") return types;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.size() != 1 || item[0] < '1' || item[0] > '9') return std::nullopt;
        const int type = item[0] - '0';
        if (!sim::ModelForDeviceType(type)) return std::nullopt;
        types.push_back(type);
        if (comma == std::string::npos) return types;
        start = comma + 1;
    }
}
}  // namespace

void SimulatedPauseClock::RequestTimerResolution(unsigned ms) { record_.RequestTimerResolution(ms); }
void SimulatedPauseClock::ReleaseTimerResolution(unsigned ms) { record_.ReleaseTimerResolution(ms); }
// The pause is written to the wire log before it is really slept.
void SimulatedPauseClock::Pause(unsigned ms) {
    record_.Pause(ms);
    sleep_.Pause(ms);
}

std::unique_ptr<sim::SimulatedHid> SimulateKeyboards(const std::string& list, sim::WireLog& log, std::wstring& error) {
    const std::optional<std::vector<int>> types = ParseSimulatedTypes(list);
    if (!types) {
        error = L"--simulate takes device types 2, 3, 5, 6 separated by commas, or none";
        return nullptr;
    }
    auto simulator = std::make_unique<sim::SimulatedHid>(log);
    for (int type : *types) simulator->PlugDeviceType(type);
    return simulator;
}

// Only keeps the options and builds the settings file and console view; the HID stack and
// controller wait for Start.
Session::Session(const SessionOptions& options, std::ostream& out)
    : options_(options), settings_(options.settingsFile), view_(out, options.language) {}

Session::~Session() {
    // The database closes and the keyboards are let go while the wire log can still record it.
    controller_.reset();
    manager_.reset();
}

// When simulating, the simulator serves as the HID API; otherwise hidraw_ is used, which must
// already exist.
HidApi& Session::Api() {
    if (simulator_) return *simulator_;
    return *hidraw_;
}

std::wstring Session::DataRootText() const {
    std::wstring root = FromUtf8(options_.dataRoot.string());
    // A trailing slash lets file names be appended: "/data" becomes "/data/", "/data/" stays, and
    // an empty root becomes "/".
    if (root.empty() || root.back() != L'/') root.push_back(L'/');
    return root;
}

std::optional<std::wstring> Session::Start() {
    if (options_.simulate) {
        log_ = std::make_unique<sim::WireLog>();
        // Before the wire log file: a wrong list is the first error, and plugging writes no events.
        std::wstring error;
        simulator_ = SimulateKeyboards(*options_.simulate, *log_, error);
        if (!simulator_) return error;
        if (!options_.wireLog.empty()) {
            logFile_ = std::make_unique<sim::WireLogFile>(*log_, options_.wireLog);
            if (!logFile_->IsOpen()) return L"cannot write the wire log " + FromUtf8(options_.wireLog);
        }
        clock_ = std::make_unique<SimulatedPauseClock>(*log_);
    } else {
        hidraw_ = std::make_unique<HidrawBackend>();
        clock_ = std::make_unique<SystemPauseClock>();
    }
    std::error_code ec;
    // Creating a directory that already exists is no error; a failure lands in ec instead of
    // throwing.
    std::filesystem::create_directories(options_.dataRoot / "db", ec);
    if (ec) return L"cannot create " + FromUtf8((options_.dataRoot / "db").string());

    AppRegistry* registry = &settings_;
    // With a deviceType, DevType reads as that number through the override, for example 5 as L"5";
    // otherwise the settings file is read directly.
    if (options_.deviceType != 0) {
        chosenModel_ = std::make_unique<OverriddenSettings>(settings_, kDeviceTypeValue, std::to_wstring(options_.deviceType));
        registry = chosenModel_.get();
    }
    manager_ = std::make_unique<HidDeviceManager>(Api(), *clock_);
    controller_ = std::make_unique<QxKBController>(*manager_, *registry, view_, DataRootText(),
                                                   FromUtf8(options_.layoutDirectory.string()));
    controller_->OpenCurrentModel();
    QxKBController& c = *controller_;
    // A connected keyboard of another type is refused only when its model name also differs.
    if (options_.deviceType != 0 && c.IsConnected() && c.DeviceType() != options_.deviceType &&
        ModelNameOf(c.DeviceType()) != ModelNameOf(options_.deviceType)) {
        return L"a keyboard of type " + std::to_wstring(c.DeviceType()) + L" is connected, not type " +
               std::to_wstring(options_.deviceType);
    }
    // Without a keyboard the window works on no database; a command still reads and edits the
    // model's stored settings, so it opens them and loads the layout again to fill in its rows.
    if (!c.Database().IsOpen() && options_.openDatabaseWithoutKeyboard) {
        if (!c.Database().OpenForModel(DataRootText(), ModelNameOf(c.DeviceType()))) {
            return L"cannot open the settings database " + FromUtf8(c.Database().Path());
        }
        c.LoadCurrentModel();
    }
    // A key index table with no entries means the layout file gave nothing usable for this model.
    if (c.LayoutTables().keyIndex.empty()) {
        return L"cannot read KeyboardLayout.xml in " + FromUtf8(options_.layoutDirectory.string());
    }
    ShowStoredColours();
    return std::nullopt;
}

void Session::ShowStoredColours() { controller_->RestoreKeyColours(); }

}  // namespace qx::linux_cli
