// The main window the entry point runs.
#include <windows.h>

#include "app/win32/app_paths.h"
#include "toolkit/core/manager.h"
#include "app/language.h"
#include "app/main_controller.h"
#include "windows/main_window_host.h"
#include "window_rules/main_window_images.h"
#include "window_rules/program_messages.h"
#include "resources/keyboard_layout.h"
#include "windows/qxkb_main_dlg.h"

namespace qx {
namespace {
class MainDialogHost : public MainWindowHost {
public:
    MainDialogHost(AppRegistry& registry, sim::SimulatedHid* simulator, bool inTray)
        : dialog_(registry, simulator, GetDocumentsDataDir(), GetModuleDir()) {
        if (!dialog_.CreateMainWindow(inTray)) createError_ = ::GetLastError();
    }
    HWND Handle() const override { return dialog_.GetSafeHwnd(); }
    DWORD CreateError() const override { return createError_; }
    QxKBMainDlg& Dialog() { return dialog_; }

private:
    QxKBMainDlg dialog_;
    DWORD createError_ = 0;
};
}  // namespace

void SetToolkitInstance(HINSTANCE instance) { QxUI::Manager::SetInstance(instance); }

std::unique_ptr<QxUI::ImagePreload> PreloadFirstFrameImages(AppRegistry& registry) {
    const int deviceType = QxKBController::RememberedDeviceType(registry);
    std::vector<QxUI::CString> files;
    for (const std::wstring& file : FirstFrameImages(deviceType, CurrentLanguage())) files.emplace_back(file.c_str());
    // The keyboard's picture is named by the layout file, read on a decoding thread. It is the
    // keyboard of the last run: a different one arriving now decodes its own picture when the
    // window loads it.
    const std::wstring section = LayoutSectionForDevice(deviceType, kInitialLayoutSection);
    const std::wstring layout = KeyboardLayoutFilePath(GetModuleDir());
    return std::make_unique<QxUI::ImagePreload>(files, [layout, section] {
        const std::wstring keyboard = LayoutKeyboardImage(layout, section);
        return keyboard.empty() ? std::vector<QxUI::CString>() : std::vector<QxUI::CString>{QxUI::CString(keyboard.c_str())};
    });
}

std::unique_ptr<MainWindowHost> CreateMainWindow(AppRegistry& registry, sim::SimulatedHid* simulator, bool inTray) {
    return std::make_unique<MainDialogHost>(registry, simulator, inTray);
}

bool RunMainWindowModal(MainWindowHost& window) {
    auto& host = static_cast<MainDialogHost&>(window);
    if (!host.Handle()) {
        // Our own popups need the window; a system box is what is left to tell the user.
        const std::wstring text = WindowCreationFailedText(host.CreateError(), CurrentLanguage());
        ::MessageBoxW(nullptr, text.c_str(), L"QxKB", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
        return false;
    }
    // Centred on the work area of the nearest monitor (where the tray icon shows it later too),
    // then run until it is closed.
    host.Dialog().CenterWindow(nullptr);
    host.Dialog().ShowModal(host.Dialog().StartsInTray() ? SW_HIDE : SW_SHOW);
    return true;
}

}  // namespace qx
