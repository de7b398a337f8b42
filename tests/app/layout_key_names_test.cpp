// Keys named in text: by label, by description, by code, and named back so the name finds the key.
#include <gtest/gtest.h>

#include "app/layout_key_names.h"

namespace qx {
namespace {

// Shaped like the layout file: two keys share the label "Shift", one key's label is another's
// description, and two share a label while one of them has no description.
LayoutKeyNames Names() {
    LayoutKeyNames names;
    names.Add(0x29, L"Esc", L"Escape");
    names.Add(0xE1, L"Shift", L"Left Shift");
    names.Add(0xE5, L"Shift", L"Right Shift");
    names.Add(0x04, L"A", L"A");
    names.Add(0x4A, L"Home", L"Start");
    names.Add(0x4D, L"Start", L"End of line");
    names.Add(0x65, L"Fn", nullptr);
    names.Add(0x66, L"Fn", L"Right Fn");
    return names;
}

TEST(LayoutKeyNames, TextFindsItsKeyOrSaysWhyNot) {
    struct Case {
        const wchar_t* text;
        uint32_t code;   // 0: not found
        const wchar_t* error;
    };
    const Case cases[] = {
        {L"Esc", 0x29, L""},
        {L"ESC", 0x29, L""},
        {L"escape", 0x29, L""},   // the description
        {L"right shift", 0xE5, L""},
        {L"Shift", 0, L"key 'Shift' is ambiguous: say 'Left Shift' or 'Right Shift'"},
        {L"Start", 0x4D, L""},    // a label wins over another key's description
        {L"0x04", 0x04, L""},
        {L"0X4d", 0x4D, L""},
        {L"0x0004", 0x04, L""},
        {L"0x99", 0, L"no key with code 0x99 on this keyboard"},
        {L"0x", 0, L"unknown key '0x'"},
        {L"0x00004", 0, L"unknown key '0x00004'"},
        {L"0xg4", 0, L"unknown key '0xg4'"},
        {L"Hyper", 0, L"unknown key 'Hyper'"},
    };
    const LayoutKeyNames names = Names();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const KeyLookup found = names.FindKey(c.text);
        if (c.code == 0) {
            EXPECT_FALSE(found.key.has_value());
            EXPECT_EQ(found.error, c.error);
        } else {
            ASSERT_TRUE(found.key.has_value()) << testing::PrintToString(found.error);
            EXPECT_EQ(found.key->code, c.code);
            EXPECT_TRUE(found.error.empty());
        }
    }
}

TEST(LayoutKeyNames, NamesAreLabelsUnlessSharedAndFindTheirKeyAgain) {
    const LayoutKeyNames names = Names();
    const std::pair<uint32_t, const wchar_t*> cases[] = {
        {0x29, L"Esc"},   {0xE1, L"Left Shift"}, {0xE5, L"Right Shift"}, {0x4D, L"Start"},
        {0x65, L"Fn"},    {0x66, L"Right Fn"},   {0x99, L"0x99"},        {0x07, L"0x07"},
        {0x123, L"0x123"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(names.NameOf(code), name) << code;
    // Every name but that of a key whose shared label has no description to fall back on.
    for (const uint32_t code : {0x29u, 0xE1u, 0xE5u, 0x04u, 0x4Au, 0x4Du, 0x66u}) {
        const KeyLookup found = names.FindKey(names.NameOf(code));
        ASSERT_TRUE(found.key.has_value()) << code;
        EXPECT_EQ(found.key->code, code);
    }
    EXPECT_EQ(KeyCodeText(0x04), "0x04");
}

TEST(LayoutKeyNames, ClearForgetsTheLayout) {
    LayoutKeyNames names = Names();
    ASSERT_FALSE(names.Empty());
    names.Clear();
    EXPECT_TRUE(names.Empty());
    EXPECT_EQ(names.FindKey(L"Esc").error, L"unknown key 'Esc'");
    EXPECT_EQ(names.NameOf(0x29), L"0x29");
}

}  // namespace
}  // namespace qx
