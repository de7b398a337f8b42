#pragma once
// The names the layout file gives the current model's keys, so that a key can be named in text
// (a settings file, a command line) and found again from that text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qx {

struct LayoutKey {
    uint32_t code = 0;
    std::wstring name;   // the layout's label, e.g. "Shift"
    std::wstring desc;   // the layout's description, e.g. "Left Shift"
};

// A key looked up by its text; error holds the reason when key is empty.
struct KeyLookup {
    std::optional<LayoutKey> key;
    std::wstring error;
};

// The text in lower case: typed names are compared so.
std::wstring Folded(const std::wstring& text);
// A key code as scripts and the settings file name it: "0x29".
std::string KeyCodeText(uint32_t code);

class LayoutKeyNames {
public:
    void Clear() { keys_.clear(); }
    // name and desc may be null (empty), as the layout loader passes them.
    void Add(uint32_t code, const wchar_t* name, const wchar_t* desc);

    // A key by its label or its description, case-insensitive, or by its code as "0x04". A label
    // that several keys share ("Shift") only names a key through its description.
    KeyLookup FindKey(const std::wstring& text) const;
    // The label of code, or its description when other keys share the label (so FindKey finds it
    // again), or its hexadecimal code when the layout lacks it.
    std::wstring NameOf(uint32_t code) const;

    bool Empty() const { return keys_.empty(); }

private:
    std::vector<LayoutKey> keys_;
};

}  // namespace qx
