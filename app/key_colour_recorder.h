#pragma once
// A layout load seen three times: the keys go to the keyboard view, into the controller's colour
// model and into its key names, so all of them count the same items in the same order.
#include "app/key_colours.h"
#include "app/layout_key_names.h"
#include "resources/keyboard_layout_view.h"

namespace qx {

class KeyColourRecorder : public KeyboardLayoutView {
public:
    KeyColourRecorder(KeyboardLayoutView& view, KeyColours& colours, LayoutKeyNames& names)
        : view_(view), colours_(colours), names_(names) {}
    void ClearItem() override {
        colours_.Clear();
        names_.Clear();
        view_.ClearItem();
    }
    void SetRect(const LayoutRect& rect) override { view_.SetRect(rect); }
    void SetKeyboardImage(const std::wstring& file) override { view_.SetKeyboardImage(file); }
    void SetKeyPosition(int x, int y) override { view_.SetKeyPosition(x, y); }
    int AddKeyItem(const wchar_t* name, const wchar_t* desc, uint32_t keyValue, const LayoutRect& rect) override {
        colours_.AddKey(keyValue);
        names_.Add(keyValue, name, desc);
        return view_.AddKeyItem(name, desc, keyValue, rect);
    }

private:
    KeyboardLayoutView& view_;
    KeyColours& colours_;
    LayoutKeyNames& names_;
};

}  // namespace qx
