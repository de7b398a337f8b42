#pragma once
// A layout load seen twice: the keys go to the keyboard view and into the controller's colour
// model, so both count the same items in the same order.
#include "app/key_colours.h"
#include "resources/keyboard_layout_view.h"

namespace qx {

class KeyColourRecorder : public KeyboardLayoutView {
public:
    KeyColourRecorder(KeyboardLayoutView& view, KeyColours& colours) : view_(view), colours_(colours) {}
    void ClearItem() override {
        colours_.Clear();
        view_.ClearItem();
    }
    void SetRect(const LayoutRect& rect) override { view_.SetRect(rect); }
    void SetKeyboardImage(const std::wstring& file) override { view_.SetKeyboardImage(file); }
    void SetKeyPosition(int x, int y) override { view_.SetKeyPosition(x, y); }
    int AddKeyItem(const wchar_t* name, const wchar_t* desc, uint32_t keyValue, const LayoutRect& rect) override {
        colours_.AddKey(keyValue);
        return view_.AddKeyItem(name, desc, keyValue, rect);
    }

private:
    KeyboardLayoutView& view_;
    KeyColours& colours_;
};

}  // namespace qx
