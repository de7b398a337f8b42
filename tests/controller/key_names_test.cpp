// The controller keeps the key names of the layout it loaded last, beside the keys' colours.
#include "tests/controller/controller_fixture.h"

namespace qx::test {
namespace {

using KeyNamesOfLayout = ControllerFixture;

// Every key the layout load gave the colour model is named, and its name finds it again.
void ExpectEveryKeyNamedAndFound(const QxKBController& c) {
    ASSERT_FALSE(c.Colours().Items().empty());
    for (const KeyItemColour& item : c.Colours().Items()) {
        const std::wstring name = c.KeyNames().NameOf(item.keyValue);
        const KeyLookup found = c.KeyNames().FindKey(name);
        ASSERT_TRUE(found.key.has_value()) << testing::PrintToString(name) << ": " << testing::PrintToString(found.error);
        EXPECT_EQ(found.key->code, item.keyValue) << testing::PrintToString(name);
        EXPECT_NE(name.substr(0, 2), L"0x") << "the layout names every key it places";
    }
}

TEST_F(KeyNamesOfLayout, EachLoadNamesTheKeysOfItsOwnLayout) {
    auto& c = Start();
    ASSERT_EQ(c.DeviceType(), 5);
    ExpectEveryKeyNamedAndFound(c);
    EXPECT_EQ(c.KeyNames().NameOf(0xE1), L"Left Shift") << "the label Shift is shared";
    ASSERT_TRUE(c.KeyNames().FindKey(L"F1").key.has_value());
    EXPECT_EQ(c.KeyNames().FindKey(L"F1").key->code, 0x3Au);

    // The RS40 has no function row but a menu key: the names follow the new layout, nothing of
    // the old one stays.
    Arrive(hid.PlugDeviceType(2));
    ASSERT_EQ(c.DeviceType(), 2);
    ExpectEveryKeyNamedAndFound(c);
    EXPECT_EQ(c.KeyNames().FindKey(L"F1").error, L"unknown key 'F1'");
    EXPECT_EQ(c.KeyNames().NameOf(0x3A), L"0x3A");
    EXPECT_TRUE(c.KeyNames().FindKey(L"0x65").key.has_value());
}

}  // namespace
}  // namespace qx::test
