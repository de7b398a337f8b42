#pragma once
// The main window's seam served on a terminal: the keyboard view shows nothing (the controller
// keeps the layout's key names), and the window's popups become lines on the output.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_view.h"
#include "storage/config_rows.h"

namespace qx::linux_cli {

class ConsoleKeyboardView : public MainKeyboardView {
public:
    // KeyboardLayoutView
    void ClearItem() override { keyCount_ = 0; }
    void SetRect(const LayoutRect&) override {}
    void SetKeyboardImage(const std::wstring&) override {}
    void SetKeyPosition(int, int) override {}
    int AddKeyItem(const wchar_t*, const wchar_t*, uint32_t, const LayoutRect&) override { return keyCount_++; }
    // MainKeyboardView
    // Tips are the window's hover texts: a terminal has nowhere to show them.
    void ResetTipKey() override {}
    void SetTipKey(uint32_t, const wchar_t*, const wchar_t*) override {}
    void UpdateControl(int, int) override {}
    void ShowKeyColours(const std::vector<KeyItemColour>&) override {}

private:
    int keyCount_ = 0;
};

class ConsoleView : public MainView {
public:
    // Popups go to out in language (2052 Chinese, English otherwise).
    ConsoleView(std::ostream& out, int language) : out_(out), language_(language) {}

    void RegisterDeviceNotifications() override {}
    void SetConnectionImage(const wchar_t*) override {}
    void ShowMessageBox(int textId, int width) override;
    void SetProfileTitle(int) override {}
    void BuildLightingPage(int) override {}
    void ShowCurrentEffect(int) override {}
    MainKeyboardView& KeyboardView() override { return keyboard_; }
    void RefreshMacroList() override {}

    int Language() const { return language_; }

private:
    std::ostream& out_;
    int language_;
    ConsoleKeyboardView keyboard_;
};

}  // namespace qx::linux_cli
