/*
 * Matches typed key text against the layout's codes, labels and descriptions, and turns a code
 * back into text that FindKey resolves to the same key.
 */
#include "app/layout_key_names.h"

#include <cstdio>
#include <cwctype>

namespace qx {

std::wstring Folded(const std::wstring& text) {
    std::wstring folded = text;
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return folded;
}

std::string KeyCodeText(uint32_t code) {
    char text[16];
    // %02X pads to at least two digits: 4 gives "0x04", 300 gives "0x12C".
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

namespace {

std::optional<uint32_t> HexCode(const std::wstring& text) {
    // Only "0x" or "0X" followed by one to four hex digits counts as a code; e.g. "0x2a" gives 42.
    if (text.size() < 3 || text.size() > 6 || text[0] != L'0' || (text[1] != L'x' && text[1] != L'X')) return std::nullopt;
    uint32_t value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const wchar_t c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i])));
        if (c >= L'0' && c <= L'9') {
            value = value * 16 + static_cast<uint32_t>(c - L'0');
        } else if (c >= L'a' && c <= L'f') {
            value = value * 16 + static_cast<uint32_t>(c - L'a' + 10);
        } else {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

void LayoutKeyNames::Add(uint32_t code, const wchar_t* name, const wchar_t* desc) {
    keys_.push_back({code, name ? name : L"", desc ? desc : L""});
}

KeyLookup LayoutKeyNames::FindKey(const std::wstring& text) const {
    // Text shaped like a code is matched by code alone and never falls back to names.
    if (const std::optional<uint32_t> code = HexCode(text)) {
        for (const LayoutKey& key : keys_) {
            if (key.code == *code) return {key, {}};
        }
        return {std::nullopt, L"no key with code " + text + L" on this keyboard"};
    }
    const std::wstring wanted = Folded(text);
    std::vector<const LayoutKey*> byName;
    for (const LayoutKey& key : keys_) {
        if (Folded(key.name) == wanted) byName.push_back(&key);
    }
    // A unique label wins. A shared label, or no label at all, falls through to descriptions, so
    // "Left Shift" still finds its key.
    if (byName.size() == 1) return {*byName.front(), {}};
    for (const LayoutKey& key : keys_) {
        if (Folded(key.desc) == wanted) return {key, {}};
    }
    if (byName.empty()) return {std::nullopt, L"unknown key '" + text + L"'"};
    std::wstring choices;
    // Lists every sharing key's description, e.g. "'Left Shift' or 'Right Shift'".
    for (const LayoutKey* key : byName) choices += (choices.empty() ? L"'" : L" or '") + key->desc + L"'";
    return {std::nullopt, L"key '" + text + L"' is ambiguous: say " + choices};
}

std::wstring LayoutKeyNames::NameOf(uint32_t code) const {
    for (const LayoutKey& key : keys_) {
        if (key.code != code) continue;
        const std::wstring label = Folded(key.name);
        int sharing = 0;
        for (const LayoutKey& other : keys_) sharing += Folded(other.name) == label ? 1 : 0;
        // A shared label returns the description, unless that is empty.
        return sharing == 1 || key.desc.empty() ? key.name : key.desc;
    }
    const std::string text = KeyCodeText(code);
    return std::wstring(text.begin(), text.end());
}

}  // namespace qx
