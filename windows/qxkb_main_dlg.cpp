/*
 * The program's main window: it builds the keyboard view, the lighting and macro panels and the
 * buttons, places them in its 1060 x 720 client, and turns clicks, tray, power and device messages
 * into calls on controller_. Start-up runs in steps. OnInitDialog opens the current model and
 * starts following the focused program. The first WM_PAINT, or kMessageStartInTray for a tray
 * start, lets the controller finish starting and posts a single kMessageAddTrayIcon, which sets
 * the icons and prepares the key menu; trayRequested_ keeps that step from being requested twice.
 * Messages go to the hotplug handler first, then this window's own cases, then the key menu and
 * last the base dialog.
 */
#include "windows/qxkb_main_dlg.h"

#include "toolkit/core/step_trace.h"

#include <dbt.h>

#include "app/language.h"
#include "app/win32/single_instance.h"
#include "app/win32/start_with_windows.h"
#include "resources/ui_texts.h"
#include "toolkit/controls/c_area.h"
#include "toolkit/controls/m_text.h"
#include "toolkit/controls/new_button.h"
#include "toolkit/controls/qx_keyboard_ctrl.h"
#include "toolkit/controls/qx_list_box.h"
#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"
#include "toolkit/core/ui_notify.h"
#include "toolkit/controls/light_mode_button.h"
#include "window_rules/lighting_page_layout.h"
#include "window_rules/main_window_images.h"
#include "windows/qxkb_msg_box.h"

namespace qx {

namespace {
constexpr DWORD kMainStyle = 0x96000000;  // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
constexpr int kMainWidth = 1060;
constexpr int kMainHeight = 720;
constexpr UINT kWindowIconResource = 107;
constexpr COLORREF kRuleColour = 0x846915;
// The one-shot timer of a resume's re-send; the toolkit's own timers use small ids.
constexpr UINT kResumeTimer = 0x5153;
// The focus follower's timer. OnTimer tells it apart from kResumeTimer by id.
constexpr UINT kFocusTimer = 0x5154;
}  // namespace

// controller_ is handed the global HID device manager, the registry and this window itself, as the
// view it reports to.
QxKBMainDlg::QxKBMainDlg(AppRegistry& registry, sim::SimulatedHid* simulator, std::wstring dataDir,
                         std::wstring programDir)
    : registry_(registry),
      controller_(*g_hidDeviceManager, registry, *this, std::move(dataDir), std::move(programDir)),
      hotplug_(simulator) {}

QxKBMainDlg::~QxKBMainDlg() {
    keyMenu_.CloseKeyMenus(true);
    controller_.Database().CloseDatabase();
    tray_.Remove();
}

HWND QxKBMainDlg::CreateMainWindow(bool inTray) {
    inTray_ = inTray;
    // A tray start drops WS_VISIBLE from the style, so Create makes the window without showing it.
    const DWORD style = inTray ? kMainStyle & ~static_cast<DWORD>(WS_VISIBLE) : kMainStyle;
    return Create(nullptr, L"QxKBMainDlg", style, 0, QxUI::CRect(0, 0, kMainWidth, kMainHeight));
}

// Areas and controls alike start at an empty rectangle; UISize places them.
QxUI::MControl* QxKBMainDlg::MakeControl(const wchar_t* className, UINT id, const wchar_t* title, bool area) {
    return area ? CreateArea(className, id, QxUI::CRect(), title, 1, 1)
                : CreateControl(className, id, QxUI::CRect(), title, 1, 1);
}

void QxKBMainDlg::SetImage(UINT id, const wchar_t* file, int states) {
    // A missing control, or one not of the font-capable kind, is skipped.
    if (auto* control = Control<QxUI::MControlFont>(id)) control->SetImage(file, states);
}

// --- start-up --------------------------------------------------------------------------------

BOOL QxKBMainDlg::OnInitDialog() {
    MDialog::OnInitDialog();
    ::SetPropW(GetSafeHwnd(), kAppKeyName, reinterpret_cast<HANDLE>(1));
    // The keyboard gets its settings once the first frame is on the screen (see WM_PAINT); a
    // window that starts in the tray has no frame to wait for.
    controller_.OpenCurrentModel();
    // The follower polls on kFocusTimer and hands each focused program it reports to
    // controller_.FollowFocus.
    follower_.Start(GetSafeHwnd(), kFocusTimer,
                    [this](const FocusedProgram& focused) { controller_.FollowFocus(focused); });
    // A tray start never paints, so a posted message stands in for the first frame's WM_PAINT to
    // finish the start-up.
    if (inTray_) ::PostMessageW(GetSafeHwnd(), kMessageStartInTray, 0, 0);
    return TRUE;
}

void QxKBMainDlg::InitUI(QxUI::CRect client) {
    MakeControl(L"MPicture", kIdBackground, L"", true);
    SetImage(kIdBackground, image::kBackground, 1);
    MakeControl(L"MPicture", kIdLightPanel, L"", true);
    SetImage(kIdLightPanel, image::kLightPanel, 1);
    MakeControl(L"MPicture", kIdMacroPanel, L"", true);
    SetImage(kIdMacroPanel, image::kMacroPanel, 1);
    MakeControl(L"CImageButton", kIdClose, L"", false);
    SetImage(kIdClose, image::kClose, 4);
    MakeControl(L"CImageButton", kIdMinimise, L"", false);
    SetImage(kIdMinimise, image::kMinimise, 4);
    MakeControl(L"CImageButton", kIdConnection, L"", false);
    SetImage(kIdConnection, image::kNotConnected, 4);
    MakeControl(L"CImageButton", kIdLanguage, L"", false);
    SetImage(kIdLanguage, LanguageButtonImage(CurrentLanguage()), 4);
    MakeControl(L"CImageButton", kIdFirmware, L"", false);
    SetImage(kIdFirmware, image::kFirmware, 4);
    MakeControl(L"MPicture", kIdLogo, L"", true);
    SetImage(kIdLogo, image::kLogo, 1);
    // The reset button's title is text 30. The profile button starts untitled, and SetProfileTitle
    // names it later.
    if (auto* reset = dynamic_cast<QxUI::NewButton*>(MakeControl(L"NewButton", kIdReset, GetUIText(30).c_str(), false))) {
        reset->SetIconImage(image::kResetIcon, 1);
        reset->SetImage(image::kButton, 4);
    }
    if (auto* profile = dynamic_cast<QxUI::NewButton*>(MakeControl(L"NewButton", kIdProfile, L"", false))) {
        profile->SetIconImage(image::kProfileIcon, 1);
        profile->SetImage(image::kButton, 4);
    }
    if (auto* view = dynamic_cast<QxUI::QxKeyboardCtrl*>(MakeControl(L"QxKeyboardCtrl", kIdKeyboard, L"", false))) {
        view->SetKeyBkgImage(image::kKeyBackground);
        keyboard_.Attach(view);
    }
    for (UINT id : {kIdRuleLeft, kIdRuleRight})
        if (auto* rule = dynamic_cast<QxUI::CArea*>(MakeControl(L"CArea", id, L"", true)))
            rule->SetTransparent(0, 0, kRuleColour);
    if (auto* title = dynamic_cast<QxUI::MText*>(MakeControl(L"MText", kIdLightTitle, GetUIText(200).c_str(), true))) {
        title->SetTextColor(Gdiplus::Color(0xFFE6E6E6));
        title->SetAlignment(1);
        title->SetFont(L"Arial", 18, Gdiplus::FontStyleRegular);
    }
    if (auto* mark = dynamic_cast<QxUI::MText*>(MakeControl(L"MText", kIdWatermark, GetUIText(351).c_str(), true))) {
        mark->SetTextColor(Gdiplus::Color(0x64E6E6E6));
        mark->SetAlignment(1);
        mark->SetFont(L"Arial", 30, Gdiplus::FontStyleBold);
    }
    if (auto* list = dynamic_cast<QxUI::QxListBox*>(MakeControl(L"QxListBox", kIdMacroList, L"", false))) {
        list->SetDelBtnImage(image::kDeleteButton, 1);
        list->SetEditBtnImage(image::kEditButton, 1);
    }
    if (auto* create =
            dynamic_cast<QxUI::NewButton*>(MakeControl(L"NewButton", kIdCreateMacro, GetUIText(350).c_str(), false))) {
        create->SetIconImage(image::kCreateMacroIcon, 1);
        create->SetImage(image::kCreateMacroButton, 4);
    }
    // The lighting page is built only once the controller reports a device type; type 0 leaves it
    // out.
    if (controller_.DeviceType() != 0) BuildLightingPage(controller_.DeviceType());
    UISize(client);
}

void QxKBMainDlg::UISize(QxUI::CRect client) {
    // Until InitUI has made the background there is nothing to place.
    if (!GetControl(kIdBackground)) return;
    // Only the background and the right-hand panel and buttons follow W and H; every other control
    // has a fixed position.
    const int W = client.Width(), H = client.Height();
    auto place = [this](UINT id, QxUI::CRect r) {
        if (QxUI::MControl* c = GetControl(id)) c->SetRect(r);
    };
    place(kIdBackground, QxUI::CRect(0, 0, W, H));
    place(kIdLightPanel, QxUI::CRect(20, H - 256, 788, H - 30));
    place(kIdMacroPanel, QxUI::CRect(W - 262, H - 256, W - 20, H - 30));
    // The title-bar buttons sit in 43-pixel cells from W - 262 to W - 47: firmware, connection,
    // language, minimise, close.
    place(kIdClose, QxUI::CRect(W - 90, 33, W - 47, 65));
    place(kIdMinimise, QxUI::CRect(W - 133, 33, W - 90, 65));
    place(kIdConnection, QxUI::CRect(W - 219, 33, W - 176, 65));
    place(kIdLanguage, QxUI::CRect(W - 176, 33, W - 133, 65));
    place(kIdFirmware, QxUI::CRect(W - 262, 33, W - 219, 65));
    place(kIdLogo, QxUI::CRect(55, 33, 227, 72));
    place(kIdReset, QxUI::CRect(20, 418, 143, 461));
    place(kIdProfile, QxUI::CRect(918, 418, 1041, 461));
    // The rules are 3 pixels high at y 500, the left one from 30 to 330 and the right one from 480
    // to 780, with the lighting title between them from 335 to 475.
    place(kIdRuleLeft, QxUI::CRect(30, 500, 330, 503));
    place(kIdRuleRight, QxUI::CRect(480, 500, 780, 503));
    place(kIdLightTitle, QxUI::CRect(335, 485, 475, 515));
    place(kIdWatermark, QxUI::CRect(808, 490, 1033, 660));
    place(kIdMacroList, QxUI::CRect(808, 490, 1033, 660));
    place(kIdCreateMacro, QxUI::CRect(808, 643, 1033, 686));
    LayoutLightingPage(client);
}

// --- the controller's view seam --------------------------------------------------------------

void QxKBMainDlg::RegisterDeviceNotifications() {
    // USB device, disk, HID and network adapter interface classes.
    static const GUID kClasses[] = {
        {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}},
        {0x53F56307, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}},
        {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}},
        {0xAD498944, 0x762F, 0x11D0, {0x8D, 0xCB, 0x00, 0xC0, 0x4F, 0xC3, 0x35, 0x8C}},
    };
    // One registration per interface class, each naming this window as recipient, so arrivals and
    // removals of those classes reach OnDeviceChange through WM_DEVICECHANGE.
    for (const GUID& cls : kClasses) {
        DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
        filter.dbcc_size = 32;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = cls;
        RegisterDeviceNotificationW(GetSafeHwnd(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
}

void QxKBMainDlg::SetConnectionImage(const wchar_t* imageName) { SetImage(kIdConnection, imageName, 4); }

// The message's group is looked up from its text id.
void QxKBMainDlg::ShowMessageBox(int textId, int width) {
    ShowMessageText(MessageGroupOfText(textId), GetUIText(textId), width);
}

int QxKBMainDlg::ShowMessageText(MessageGroup group, const std::wstring& text, int width) {
    // The box is built and run inside a callback handed to messages_.Show together with the
    // message's group; the box belongs to this window.
    return messages_.Show(group, [&] {
        QxUI::TraceStep("msgbox.show");
        QxKBMsgBox box(text, GetSafeHwnd());
        return static_cast<int>(box.Run(width));
    });
}

void QxKBMainDlg::SetProfileTitle(int profile) {
    // Profile n's name is text 30 + n, as in the rules dialog.
    if (auto* button = Control<QxUI::MControlFont>(kIdProfile)) button->SetTitle(GetUIText(30 + profile).c_str());
}

void QxKBMainDlg::ShowCurrentEffect(int effect) {
    // Each effect button is checked when its effect number equals effect and unchecked otherwise.
    // Buttons that are not light-mode buttons are skipped.
    for (QxUI::MControlFont* button : effectButtons_) {
        const bool current = EffectNumberOfButton(static_cast<int>(button->GetControlID())) == effect;
        if (auto* light = dynamic_cast<QxUI::LightModeButton*>(button)) light->SetCheck(current ? 1 : 0);
    }
}

// --- notifications and messages --------------------------------------------------------------

LRESULT QxKBMainDlg::OnMessage(UINT id, UINT code, UINT wParam, LPARAM lParam) {
    // The keyboard view and the macro list get every kind of notification; every other control
    // counts only when clicked.
    if (id == kIdKeyboard) return keyMenu_.OnKeyboardViewNotify(code);
    if (id == kIdMacroList) return OnMacroListNotify(code, lParam);
    if (code != QxUI::NOTIFY_CLICK) return 0;
    // Any id that maps to an effect number above 0 belongs to a lighting effect button.
    if (EffectNumberOfButton(static_cast<int>(id)) > 0) return ChooseLightEffect(id);
    switch (id) {
        case kIdClose:
            // Closing only hides the window. The process ends through ExitProgram, from the tray
            // menu or an exit request.
            ShowWindow(SW_HIDE);
            return 1;
        case kIdMinimise:
            ShowWindow(SW_SHOWMINIMIZED);
            return 1;
        case kIdConnection:
            OnConnectionIndicator();
            return 1;
        case kIdLanguage:
            OpenLanguageMenu();
            return 1;
        case kIdFirmware:
            return StartFirmwareUpdate();
        case kIdReset:
            return controller_.ResetSettings() ? 1 : 0;
        case kIdProfile:
            OpenProfileMenu();
            return 1;
        case kIdCreateMacro:
            OpenMacroEditor(0);
            return 1;
        default:
            return 0;
    }
}

LRESULT QxKBMainDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The hotplug handler sees every message first and can take it whole.
    if (hotplug_.Handle(GetSafeHwnd(), msg, wParam, lParam)) return 1;
    switch (msg) {
        case kTrayCallbackMessage:  // before the toolkit, which would take 1090 as its close request
            OnTrayMessage(lParam);
            return 0;
        case kMessageExitRequest:
            if (lParam == kExitRequestCode) ExitProgram();
            return 0;
        case kMessageLanguageMenu:
            if (wParam == QxUI::NOTIFY_CLICK) ChangeLanguage(static_cast<int>(lParam));
            return 0;
        case kMessageProfileMenu:
            if (wParam != QxUI::NOTIFY_CLICK) return 0;
            if (lParam >= 1 && lParam <= 5) controller_.ChooseProfileByHand(static_cast<int>(lParam));
            if (lParam == kProfileRulesItem) OpenProfileRules();
            return 0;
        case WM_ENABLE:
            // A modal dialog ended: a program the user turned to meanwhile gets its profile now.
            if (wParam) follower_.OnOwnerEnabled();
            // Break, not return, so WM_ENABLE also reaches the key menu and the base dialog.
            break;
        case WM_COMMAND:
            // Every WM_COMMAND is taken as a tray menu command; OnTrayCommand ignores ids it does
            // not know.
            OnTrayCommand(LOWORD(wParam));
            return 0;
        case WM_DEVICECHANGE:
            OnDeviceChange(wParam, lParam);
            return TRUE;
        case WM_POWERBROADCAST:
            // After sleep the keyboard may have lost what it held; the controller waits for the
            // arrival a resume often brings before it sends.
            if (wParam == PBT_APMRESUMEAUTOMATIC) {
                // A delay of 0 sets no timer. Otherwise kResumeTimer fires once, because OnTimer
                // kills it, and FinishResume then runs.
                const unsigned delay = controller_.OnResume();
                if (delay > 0) ::SetTimer(GetSafeHwnd(), kResumeTimer, delay, nullptr);
            }
            return TRUE;
        case WM_PAINT: {
            // The base dialog paints first, so what follows runs with the frame drawn.
            const LRESULT painted = MDialog::OnWindowMessage(msg, wParam, lParam);
            firstFrame_.AfterPaint();
            // Within this message, so that whoever waits for the window to answer finds the
            // keyboard already up to date.
            controller_.FinishStart();
            // The tray icon costs a round trip to the shell: the window is shown first.
            if (!trayRequested_) {
                trayRequested_ = true;
                ::PostMessageW(GetSafeHwnd(), kMessageAddTrayIcon, 0, 0);
            }
            return painted;
        }
        case kMessageStartInTray:
            // A tray start does the paint path's work here and sets trayRequested_, so a later
            // WM_PAINT posts no second kMessageAddTrayIcon.
            controller_.FinishStart();
            trayRequested_ = true;
            [[fallthrough]];
        case kMessageAddTrayIcon:
            // Posted once (trayRequested_). The window's icon shows in the task bar and the task
            // switcher, not in the window: it is loaded after the first frame, with the tray's.
            SetIcon(kWindowIconResource);
            // IsAdded keeps a second icon from being added if this step runs again.
            if (!tray_.IsAdded()) {
                tray_.Add(GetSafeHwnd(),
                          QxUI::MRender::LoadIconFromFile(QxUI::Manager::GetSkinDirectory() + L"QxKBDriver.ico"),
                          L"QxKB");
            }
            // After the first frame, not before it: the key menu is ready before the first click.
            keyMenu_.PrepareKeyMenu();
            return 0;
        default:
            break;
    }
    // The popups' messages (the colour dialog's 1834 among them) are answered by the key menu.
    LRESULT menuResult = 0;
    if (keyMenu_.OnWindowMessage(msg, wParam, lParam, menuResult)) return menuResult;
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

void QxKBMainDlg::OnDeviceChange(WPARAM event, LPARAM lParam) {
    // Only device-interface arrivals and completed removals are passed on; other events, and
    // broadcasts without a header, are ignored.
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if ((event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) || !header ||
        header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
        return;
    const auto* info = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lParam);
    controller_.OnDeviceInterfaceChange(info->dbcc_name, static_cast<unsigned>(event));
}

BOOL QxKBMainDlg::OnLButtonDown(UINT flags, QxUI::CPoint point) {
    // A click into the window's own area closes every key-function popup.
    keyMenu_.CloseKeyMenus(true);
    // After the menus close, the click still goes to the base dialog.
    MDialog::OnLButtonDown(flags, point);
    return 0;
}

BOOL QxKBMainDlg::OnClose() { return MDialog::OnClose(); }

BOOL QxKBMainDlg::OnDestroy() {
    // The focus timer stops, and the tray icon and the window property go, before the base dialog
    // takes the window down.
    follower_.Stop();
    tray_.Remove();
    ::RemovePropW(GetSafeHwnd(), kAppKeyName);
    return MDialog::OnDestroy();
}

void QxKBMainDlg::ExitProgram() {
    // ExitProcess ends the process without returning, so the tray icon is removed first; this
    // window's destructor never runs after it.
    tray_.Remove();
    ::ExitProcess(0);
}

void QxKBMainDlg::OnTrayMessage(LPARAM event) {
    switch (event) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A left click or a double click on the tray icon brings the window forward.
            BringWindowForward(GetSafeHwnd());
            break;
        case WM_RBUTTONUP:
            // The start-with-Windows entry is passed with whether that setting is on now.
            TrayIcon::ShowMenu(GetSafeHwnd(), {{kTrayStartWithWindowsCommand, GetUIText(520), StartsWithWindows()},
                                               {},
                                               {kTrayExportCommand, GetUIText(521)},
                                               {kTrayImportCommand, GetUIText(522)},
                                               {},
                                               {kTrayExitCommand, GetUIText(7)}});
            break;
        default:
            break;
    }
}

void QxKBMainDlg::OnTimer(UINT id) {
    // Two timers reach here. The follower's keeps running; the resume timer is killed on its first
    // tick, so FinishResume runs once per resume.
    if (id == kFocusTimer) {
        follower_.OnTimer();
        return;
    }
    if (id != kResumeTimer) return;
    ::KillTimer(GetSafeHwnd(), kResumeTimer);
    controller_.FinishResume();
}

void QxKBMainDlg::OnTrayCommand(UINT command) {
    switch (command) {
        case kTrayExitCommand:
            ExitProgram();
            break;
        case kTrayStartWithWindowsCommand:
            // Turns the setting to the opposite of its current state.
            SetStartWithWindows(!StartsWithWindows());
            break;
        case kTrayExportCommand:
            ExportSettingsToFile();
            break;
        case kTrayImportCommand:
            ImportSettingsFromFile();
            break;
        default:
            break;
    }
}

void QxKBMainDlg::OnConnectionIndicator() {
    // Only when no keyboard is connected does a click on the indicator show a message; while
    // connected it does nothing.
    if (!controller_.IsConnected()) ShowMessageBox(kTextPleaseConnect, kMessageBoxWidth);
}

}  // namespace qx
