// The tray menu's "Export settings…" and "Import settings…": the current model's settings to a
// file and back, in the format qxkb reads and writes on Linux.
#include "exchange/settings_json.h"
#include "resources/ui_texts.h"
#include "storage/utf8_text.h"
#include "windows/qxkb_main_dlg.h"
#include "windows/settings_file_dialog.h"

namespace qx {
namespace {

// Far above any real export (five profiles of a full keyboard and a large macro library take a
// few hundred kilobytes): anything bigger is not read into memory at all.
constexpr size_t kMaxSettingsFileBytes = 64u << 20;

std::wstring WithArgument(std::wstring text, const std::wstring& argument) {
    const size_t at = text.find(L"%1");
    if (at != std::wstring::npos) text.replace(at, 2, argument);
    return text;
}

// The popup's line for a file that cannot be imported, in the interface language.
std::wstring ImportFaultText(const SettingsFault& fault) {
    switch (fault.kind) {
        case SettingsFault::Kind::kNotSettings: return GetUIText(527);
        case SettingsFault::Kind::kVersion: return GetUIText(532);
        case SettingsFault::Kind::kOtherModel: return WithArgument(GetUIText(528), fault.model);
        default: return WithArgument(GetUIText(529), fault.where);
    }
}

}  // namespace

void QxKBMainDlg::ExportSettingsToFile() {
    ConfigDatabase& database = controller_.Database();
    if (!controller_.IsConnected() || !database.IsOpen()) {
        ShowMessageBox(kTextPleaseConnect, kMessageBoxWidth);
        return;
    }
    const std::optional<std::wstring> path =
        AskWhereToExportSettings(GetSafeHwnd(), ModelNameOf(controller_.DeviceType()) + L" settings.json");
    if (!path) return;
    std::string text;
    {
        // One read transaction: a writer in between cannot mix two states into the file.
        ConfigDatabase::Batch snapshot(database);
        if (snapshot.IsActive()) text = ExportSettings(database, controller_.DeviceType(), controller_.KeyNames());
    }
    const bool written = !text.empty() && WriteSettingsFile(*path, text);
    ShowMessageText(MessageGroup::Window, GetUIText(written ? 523 : 525));
}

void QxKBMainDlg::ImportSettingsFromFile() {
    ConfigDatabase& database = controller_.Database();
    if (!controller_.IsConnected() || !database.IsOpen()) {
        ShowMessageBox(kTextPleaseConnect, kMessageBoxWidth);
        return;
    }
    const std::optional<std::wstring> path = AskWhichSettingsToImport(GetSafeHwnd());
    if (!path) return;
    const std::optional<std::string> text = ReadSettingsFile(*path, kMaxSettingsFileBytes);
    if (!text) {
        ShowMessageText(MessageGroup::Window, GetUIText(526));
        return;
    }
    SettingsFault fault;
    const Parsed<ImportedSettings> settings = ReadSettings(*text, controller_.DeviceType(), controller_.KeyNames(), &fault);
    if (!settings.value) {
        ShowMessageText(MessageGroup::Window, ImportFaultText(fault));
        return;
    }
    std::wstring error;
    if (!WriteSettings(database, *settings.value, error)) {
        ShowMessageText(MessageGroup::Window, GetUIText(530));
        return;
    }
    // The window shows what came in, and the keyboard gets it as on arrival.
    controller_.RefreshCurrentModel();
    ShowMessageText(MessageGroup::Window, GetUIText(524));
}

}  // namespace qx
