/*
 * Forwards each keyboard-view call to the attached QxKeyboardCtrl, turning LayoutRect into CRect
 * and wide strings into CString. With no control attached every call does nothing; AddKeyItem then
 * gives -1 and SelectedItems an empty list.
 */
#include "windows/keyboard_view_adapter.h"

#include "toolkit/controls/qx_keyboard_ctrl.h"

namespace qx {

void KeyboardViewAdapter::ClearItem() {
    if (control_) control_->ClearItem();
}

void KeyboardViewAdapter::SetRect(const LayoutRect& rect) {
    if (control_) control_->SetRect(QxUI::CRect(rect.left, rect.top, rect.right, rect.bottom));
}

void KeyboardViewAdapter::SetKeyboardImage(const std::wstring& file) {
    if (control_) control_->SetKeyboardImage(QxUI::CString(file.c_str()));
}

void KeyboardViewAdapter::SetKeyPosition(int x, int y) {
    if (control_) control_->SetKeyPosition(x, y);
}

int KeyboardViewAdapter::AddKeyItem(const wchar_t* name, const wchar_t* desc, uint32_t keyValue,
                                    const LayoutRect& rect) {
    if (!control_) return -1;
    return control_->AddKeyItem(name, desc, keyValue, QxUI::CRect(rect.left, rect.top, rect.right, rect.bottom));
}

void KeyboardViewAdapter::ResetTipKey() {
    if (control_) control_->ResetTipKey();
}

void KeyboardViewAdapter::SetTipKey(uint32_t keyValue, const wchar_t* name, const wchar_t* desc) {
    // A null name or description becomes an empty string before the CString is made, so the
    // control never receives a null text.
    if (control_) control_->SetTipKey(keyValue, QxUI::CString(name ? name : L""), QxUI::CString(desc ? desc : L""));
}

void KeyboardViewAdapter::UpdateControl(int redraw, int flags) {
    if (control_) control_->UpdateControl(redraw, flags);
}

// Only the colour of each entry reaches the control, in the entries' order; nothing else of an
// entry is passed on.
void KeyboardViewAdapter::ShowKeyColours(const std::vector<KeyItemColour>& keys) {
    if (!control_) return;
    std::vector<DWORD> colours;
    colours.reserve(keys.size());
    for (const KeyItemColour& key : keys) colours.push_back(key.color);
    control_->SetKeyColors(colours);
}

std::vector<int> KeyboardViewAdapter::SelectedItems() const {
    return control_ ? control_->GetSelectColorItems() : std::vector<int>();
}

}  // namespace qx
