// The colour model of the layout's keys: which items a selection reaches and which colours the
// keys keep.
#include <gtest/gtest.h>

#include "app/key_colours.h"

namespace qx {
namespace {

// Three keys, the last two sharing a value (a layout may place one key code twice).
KeyColours ThreeKeys() {
    KeyColours model;
    model.AddKey(0x04);
    model.AddKey(0x05);
    model.AddKey(0x05);
    return model;
}

std::vector<uint32_t> Colours(const KeyColours& model) {
    std::vector<uint32_t> out;
    for (const KeyItemColour& key : model.Items()) out.push_back(key.color);
    return out;
}

TEST(KeyColours, SelectionsReachTheirItems) {
    struct Case {
        const char* what;
        void (*select)(KeyColours&);
        std::vector<uint32_t> colours;
    };
    const Case cases[] = {
        {"items, repeated and out of range ones left out",
         [](KeyColours& m) { m.SelectItems({2, -1, 3, 2}); }, {0, 0, 0xAA}},
        {"by value: every item carrying it", [](KeyColours& m) { m.SelectKeys({0x05}); }, {0, 0xAA, 0xAA}},
        {"an unknown value selects nothing", [](KeyColours& m) { m.SelectKeys({0x99}); }, {0, 0, 0}},
        {"a new selection replaces the old", [](KeyColours& m) {
             m.SelectKeys({0x04, 0x05});
             m.SelectItems({0});
         }, {0xAA, 0, 0}},
    };
    for (const Case& c : cases) {
        KeyColours model = ThreeKeys();
        c.select(model);
        model.PaintSelection(0xAA);
        EXPECT_EQ(Colours(model), c.colours) << c.what;
    }
}

TEST(KeyColours, PaintingKeepsOtherKeysAndANewLayoutStartsBare) {
    KeyColours model = ThreeKeys();
    model.SelectItems({0});
    model.PaintSelection(0x11);
    model.SelectItems({1});
    model.PaintSelection(0x22);
    EXPECT_EQ(Colours(model), (std::vector<uint32_t>{0x11, 0x22, 0}));

    model.ClearColours();
    EXPECT_EQ(Colours(model), (std::vector<uint32_t>{0, 0, 0}));
    EXPECT_EQ(model.Selection(), std::vector<int>{1}) << "clearing colours keeps the selection";

    model.Clear();
    model.AddKey(0x04);
    EXPECT_TRUE(model.Selection().empty());
    model.PaintSelection(0x33);
    EXPECT_EQ(Colours(model), std::vector<uint32_t>{0});
}

TEST(KeyColours, StoredColoursGoToEveryItemOfTheirKey) {
    KeyColours model = ThreeKeys();
    model.SelectItems({0});
    model.PaintSelection(0x77);
    // Rows of keys not in the layout are ignored; a later row of the same key wins.
    model.SetColours({{0x05, 0x10}, {0x99, 0x20}, {0x05, 0x30}});
    EXPECT_EQ(Colours(model), (std::vector<uint32_t>{0, 0x30, 0x30}));
}

}  // namespace
}  // namespace qx
