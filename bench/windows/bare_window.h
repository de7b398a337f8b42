#pragma once
// The window benchmark's baseline: a toolkit window of the main window's size and style that
// paints one background image (the main window's own) and nothing else. The program's exit
// request ends its process, as it ends the program.
#include <windows.h>

#include "toolkit/core/m_control_font.h"
#include "toolkit/core/m_dialog.h"
#include "windows/first_frame_signal.h"
#include "window_rules/main_window_images.h"
#include "windows/qxkb_main_dlg.h"

namespace qxbench {

class BareWindow : public QxUI::MDialog {
public:
    static constexpr UINT kBackground = 1;

    HWND CreateBare() { return Create(nullptr, L"QxKBBareWindow", 0x96000000, 0, QxUI::CRect(0, 0, 1060, 720)); }
    void InitUI(QxUI::CRect client) override {
        if (auto* picture = dynamic_cast<QxUI::MControlFont*>(CreateArea(L"MPicture", kBackground, QxUI::CRect(), L"", 1, 1)))
            picture->SetImage(qx::image::kBackground, 1);
        // Placed now, as the main window places its controls: the window was sized while it was
        // created, before the picture existed, and no WM_SIZE comes for it later.
        UISize(client);
    }
    void UISize(QxUI::CRect client) override {
        if (QxUI::MControl* picture = GetControl(kBackground)) picture->SetRect(client);
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == qx::kMessageExitRequest && lParam == qx::kExitRequestCode) ::ExitProcess(0);
        if (msg != WM_PAINT) return MDialog::OnWindowMessage(msg, wParam, lParam);
        const LRESULT painted = MDialog::OnWindowMessage(msg, wParam, lParam);
        firstFrame_.AfterPaint();
        return painted;
    }

private:
    qx::FirstFrameSignal firstFrame_;
};

// The key menu's baseline: a layered popup of the menu's size that paints the menu's background
// image as its nine-part frame, and nothing else.
class BarePopup : public QxUI::MDialog {
public:
    HWND CreateShown(HWND owner, POINT at, int width, int height) {
        if (!Create(owner, L"QxKBBarePopup", 0x86000000, 0, QxUI::CRect(at.x, at.y, at.x + width, at.y + height)))
            return nullptr;
        ShowWindow(SW_SHOW);
        ::UpdateWindow(GetSafeHwnd());
        return GetSafeHwnd();
    }
    BOOL OnInitDialog() override {
        MDialog::OnInitDialog();
        SetBackMode(QxUI::BACK_MODE_FRAME, 20);
        LoadBKImage(QxUI::CString(L"img_menubkg_keyfunc.png"));
        SetLayeredWindow(TRUE);
        return TRUE;
    }
};

}  // namespace qxbench
