// The user's actions through the controller: key functions, macros, colours, effects and reset,
// checked on the wire and in what each simulated keyboard made of it.
#include "tests/controller/controller_fixture.h"
#include "tests/controller/keyboard_state.h"

namespace qx::test {
namespace {

// Plugs one simulated keyboard of a chosen device type, starts the controller on it, then checks
// each action both in the wire log and in what that keyboard decoded. Tests that loop over types
// must unplug it and tear the controller down before the next StartWith.
class Operations : public ControllerFixture {
protected:
    // The keyboard is plugged before Start so the first scan finds it; the messages and the log
    // are then cleared, so a test sees only what its own actions caused and not the start's
    // re-send.
    QxKBController& StartWith(int type) {
        keyboardId = hid.PlugDeviceType(type);
        QxKBController& c = Start();
        EXPECT_TRUE(c.IsConnected());
        view.messages.clear();
        log.Clear();
        return c;
    }
    template <class Keyboard>
    Keyboard& KeyboardAs() {
        // Callers must ask for the family their plugged type simulates: these tests use
        // Type2Keyboard for type 2, FeatureKeyboard for type 3 and OutputKeyboard for types 5 and
        // 6.
        auto* kb = dynamic_cast<Keyboard*>(hid.BehaviorOf(keyboardId));
        EXPECT_NE(kb, nullptr);
        return *kb;
    }
    std::vector<std::vector<uint8_t>> Sent() const { return log.SentReports(); }

    // SetSelectedKeysColor acts on the current selection, so selecting the single key first limits
    // the colour to it.
    void PaintKey(uint32_t key, uint32_t colour) {
        controller->SelectKeys({key});
        controller->SetSelectedKeysColor(colour);
    }
    // keyIndex and lightIndex give a key's position in the layout's key map and light frame; at()
    // throws if the loaded layout has no such key.
    int KeyIndexOf(uint32_t key) { return controller->LayoutTables().keyIndex.at(key); }
    int LightIndexOf(uint32_t key) { return controller->LayoutTables().lightIndex.at(key); }

    int keyboardId = 0;
};

constexpr uint32_t kKeyA = 0x04;
// The bytes a type 2 keyboard holds for the two-step A tap; both the macro slot and the key's
// bound event are compared against them.
const std::vector<uint8_t> kATapType2 = {0x84, 0x04, 0x00, 0x06, 0x10, 0x00, 0x04, 0x04, 0x00};

TEST_F(Operations, CtrlAReachesTheKeyOfEveryFamily) {
    for (int type : {2, 3, 5, 6}) {
        SCOPED_TRACE(type);
        auto& c = StartWith(type);
        // 0xE0 is the HID usage of Left Control, so this binds Ctrl+A with the tip text shown.
        Assign(kKeyA, kKeyFunctionKey, 0x04, 0xE0, L"Ctrl+A");
        std::vector<KeyMacroRow> stored;
        c.Database().GetKeyMacros(1, stored);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].keyCode, 0x04);
        EXPECT_EQ(view.keyboard.tips[kKeyA], L"Ctrl+A");
        EXPECT_EQ(view.messages, std::vector<int>{kTextSetSuccessful});
        // Each family keeps the binding in its own form: type 2 by entry 0x0B of profile 1 rather
        // than by the key value, type 3 and the output keyboards by the layout's key index.
        if (type == 2) {
            const auto& entry = KeyboardAs<sim::Type2Keyboard>().keyEntries[1].at(0x0B);
            EXPECT_EQ(std::vector<uint8_t>(entry.begin(), entry.begin() + 3), (std::vector<uint8_t>{1, 1, 1}));
            EXPECT_EQ(std::vector<uint8_t>(entry.begin() + 11, entry.begin() + 14), (std::vector<uint8_t>{2, 1, 4}));
        } else if (type == 3) {
            EXPECT_EQ(KeyboardAs<sim::FeatureKeyboard>().keyMap[1].at(KeyIndexOf(kKeyA)), (sim::Event4{2, 1, 4, 0}));
        } else {
            EXPECT_EQ(KeyboardAs<sim::OutputKeyboard>().KeyEntry(KeyIndexOf(kKeyA)), (std::array<uint8_t, 3>{0x20, 1, 4}));
        }
        ExpectKeyboardMatchesStore(c, hid.BehaviorOf(keyboardId));
        // The controller is built on the manager, so it goes first; emptying the db directory lets
        // the next type start with no stored rows.
        controller.reset();
        manager.reset();
        hid.Unplug(keyboardId);
        std::filesystem::remove_all(dataDir / "db");
        std::filesystem::create_directories(dataDir / "db");
    }
}

// A colour writes every key's row from the keys' colours, so these are the stored ones from the
// start on: a key painted in one run keeps its colour when another is painted in the next, and
// the view holds the stored colours from the start, and each profile's own after a change of
// profile.
TEST_F(Operations, StoredColoursAreShownFromTheStartAndKeptByTheNextColour) {
    constexpr uint32_t kKeyB = 0x05;
    // Keeps only rows with a non-zero colour, so the map lists just the painted keys of that
    // profile.
    auto storedColours = [this](int profile) {
        std::vector<KeyRgbRow> rows;
        controller->Database().GetKeyRgbs(profile, rows);
        std::map<uint32_t, uint32_t> coloured;
        for (const KeyRgbRow& row : rows)
            if (row.keyRgb) coloured[static_cast<uint32_t>(row.keyCode)] = static_cast<uint32_t>(row.keyRgb);
        return coloured;
    };
    for (int type : {2, 5}) {
        SCOPED_TRACE(type);
        StartWith(type);
        PaintKey(kKeyA, 0x0000FF);
        controller.reset();
        manager.reset();
        // Clearing the view first proves the colours seen after the restart come from the store,
        // not from the earlier paint.
        view.keyboard.colours.clear();
        Start();
        EXPECT_EQ(view.keyboard.colours, (std::map<uint32_t, uint32_t>{{kKeyA, 0x0000FF}}));
        PaintKey(kKeyB, 0x00FF00);
        EXPECT_EQ(storedColours(1), (std::map<uint32_t, uint32_t>{{kKeyA, 0x0000FF}, {kKeyB, 0x00FF00}}));

        // Profile 2 has nothing painted, so the change empties the shown colours; changing back
        // must bring profile 1's two colours back, untouched by the paint in profile 2.
        controller->ChangeProfile(2);
        EXPECT_TRUE(view.keyboard.colours.empty());
        PaintKey(kKeyB, 0xFF0000);
        controller->ChangeProfile(1);
        EXPECT_EQ(view.keyboard.colours, (std::map<uint32_t, uint32_t>{{kKeyA, 0x0000FF}, {kKeyB, 0x00FF00}}));
        EXPECT_EQ(storedColours(2), (std::map<uint32_t, uint32_t>{{kKeyB, 0xFF0000}}));
        controller.reset();
        manager.reset();
        hid.Unplug(keyboardId);
        std::filesystem::remove_all(dataDir / "db");
        std::filesystem::create_directories(dataDir / "db");
    }
}

TEST_F(Operations, TypeTwoKeyGoesOutAloneAfterItsProfile) {
    StartWith(2);
    Assign(kKeyA, kKeyFunctionSystem, 620, 0, L"Lock PC");
    const auto sent = Sent();
    // One report selects profile 1, the next writes the key's entry; the type 2 keyboard gets no
    // other traffic for a single key.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sim::HexBytes(sent[0], 9) , "02 06 BB AA 05 00 01 00 01 ...");
    EXPECT_EQ(sim::HexBytes(sent[1], 11), "03 06 BB AA 0B 00 0F 00 01 01 01 ...");
    EXPECT_EQ(std::vector<uint8_t>(sent[1].begin() + 0x13, sent[1].begin() + 0x16), (std::vector<uint8_t>{2, 8, 0x0F}));

    log.Clear();
    // Function 0 puts the key back to its default: the entry's bytes from 8 on are all zero and
    // the keyboard drops profile 1's entry.
    Assign(kKeyA, 0, 0, 0, L"Default");
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_TRUE(std::all_of(Sent()[1].begin() + 8, Sent()[1].end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(KeyboardAs<sim::Type2Keyboard>().keyEntries[1].empty());
}

TEST_F(Operations, TypeTwoMacroTakesTheFirstFreeSlotAndBindsTheKey) {
    auto& c = StartWith(2);
    const int macro = AddMacro({{kMacroStepKeyDown, 0x41}, {kMacroStepKeyUp, 0x41}}, 2);
    Assign(kKeyA, kKeyFunctionMacro, macro);
    auto& kb = KeyboardAs<sim::Type2Keyboard>();
    EXPECT_EQ(kb.slots[0], kATapType2);
    EXPECT_EQ(kb.boundEvents[1].at(0x0B), kATapType2);
    const auto sent = Sent();
    // The controller reads slot B5 to find it free before writing the macro there, then binds the
    // key to it.
    ASSERT_EQ(sent.size(), 4u) << "select, read B5, write B5, bind";
    EXPECT_EQ(sim::HexBytes(sent[1], 8), "02 07 BB AA B5 00 0F 00 ...");
    EXPECT_EQ(sim::HexBytes(sent[2], 8), "04 06 BB AA B5 00 C8 00 ...");
    EXPECT_EQ(sim::HexBytes(sent[3], 0x18), "04 06 BB AA 0B 00 D7 00 01 01 02 00 00 00 00 00 00 00 00 04 00 F4 00 84 ...");

    // The next assignment finds B5 taken.
    Assign(0x05, kKeyFunctionMacro, macro);
    // slots[0] is B5 and slots[1] the next, so with two taken the free slot found is 0xB5 + 2 =
    // 0xB7.
    EXPECT_EQ(kb.slots[1], kATapType2);
    EXPECT_EQ(kb.boundEvents[1].at(0x0C)[0], 0x84);
    EXPECT_EQ(c.FindFreeMacroSlot(), 0xB7);
}

TEST_F(Operations, TypeTwoWithEverySlotTakenStoresTheMacroButSendsNoSlot) {
    auto& c = StartWith(2);
    auto& kb = KeyboardAs<sim::Type2Keyboard>();
    for (auto& slot : kb.slots) slot = {0x84, 0x05, 0x00};
    const int macro = AddMacro({{kMacroStepKeyDown, 0x41}});
    Assign(kKeyA, kKeyFunctionMacro, macro);
    const auto sent = Sent();
    // With every slot filled, each of the 17 slots is read (command byte 0x07) and none is
    // written; FindFreeMacroSlot answers 0 for no free slot.
    ASSERT_EQ(sent.size(), 18u) << "select and 17 slot reads";
    for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i][1], 0x07);
    EXPECT_EQ(c.FindFreeMacroSlot(), 0);
    std::vector<KeyMacroRow> stored;
    c.Database().GetKeyMacros(1, stored);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].macroType, kKeyFunctionMacro);
    // The assignment is still stored and reported as successful even though no slot reached the
    // keyboard.
    EXPECT_EQ(view.messages, std::vector<int>{kTextSetSuccessful});
}

TEST_F(Operations, PaintedColoursAreStoredAndReachTheKeyboard) {
    {
        auto& c = StartWith(2);
        PaintKey(kKeyA, 0x336699);
        EXPECT_EQ(view.keyboard.colours[kKeyA], 0x336699u);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sim::HexBytes(sent[0], 9), "02 06 BB AA 06 00 01 00 C9 ...");
        EXPECT_EQ(sim::HexBytes(sent[1], 13), "05 06 BB AA C9 00 B8 01 04 99 66 33 00 ...");
        // The colour goes out low byte first: 0x336699 becomes 0x99, 0x66, 0x33, after the key
        // value 0x04.
        EXPECT_EQ(KeyboardAs<sim::Type2Keyboard>().colourTable[1], (std::vector<sim::Event4>{{0x04, 0x99, 0x66, 0x33}}));
        // Stored LED colours are keyed by the key's light index, not its key value.
        EXPECT_EQ(StoredLedColours(c, 1), (std::map<int, uint32_t>{{LightIndexOf(kKeyA), 0x336699}}));
    }
    controller.reset();
    manager.reset();
    hid.Unplug(keyboardId);
    for (int type : {5, 6}) {
        SCOPED_TRACE(type);
        auto& c = StartWith(type);
        PaintKey(kKeyA, 0x336699);
        auto& kb = KeyboardAs<sim::OutputKeyboard>();
        // Custom colours put an output keyboard into mode 19 while the stored and current effect
        // stays 1.
        EXPECT_EQ(kb.lightMode, 19);
        EXPECT_EQ(kb.LedColour(LightIndexOf(kKeyA)), 0x336699u);
        EXPECT_EQ(c.CurrentLightMode(), 1) << "custom colours leave the current effect alone";
        EXPECT_EQ(StoredLightMode(c, 1), 1);
        controller.reset();
        manager.reset();
        hid.Unplug(keyboardId);
    }
}

TEST_F(Operations, TypeThreeColourTableIsProfileOnesWhicheverProfileIsShown) {
    auto& c = StartWith(3);
    auto& kb = KeyboardAs<sim::FeatureKeyboard>();
    // Painting while profile 2 is shown: the colour table sent is profile 1's, which is still
    // empty, and profile 2's light mode becomes 0x80.
    c.ChangeProfile(2);
    PaintKey(kKeyA, 0x336699);
    EXPECT_TRUE(kb.ledColours.empty()) << "profile 1 has no colours";
    EXPECT_EQ(kb.lightMode[2], 0x80);
    EXPECT_EQ(StoredLightMode(c, 2), 1);

    c.ChangeProfile(1);
    // Returning to profile 1 re-sends its stored effect, which is replaced by 0x80 once profile 1
    // is painted.
    EXPECT_EQ(kb.lightMode[1], 1) << "the stored effect comes back";
    log.Clear();
    PaintKey(kKeyA, 0x336699);
    EXPECT_EQ(kb.ledColours, (std::map<int, uint32_t>{{LightIndexOf(kKeyA), 0x336699}}));
    EXPECT_EQ(kb.lightMode[1], 0x80);
    // The entry of A's light index in the frame: index, red, green, blue.
    const std::vector<std::vector<uint8_t>> sent = Sent();
    // Each light takes 4 bytes in the frame, 64 frame bytes per report after a leading byte, and
    // two reports come before the frame; for light index 20, at is 80, so report 3 at offset 1 +
    // 16 = 17.
    const std::size_t at = 4 * static_cast<std::size_t>(LightIndexOf(kKeyA));
    const std::vector<uint8_t>& report = sent.at(2 + at / 64);
    EXPECT_EQ(std::vector<uint8_t>(report.begin() + 1 + at % 64, report.begin() + 5 + at % 64),
              (std::vector<uint8_t>{static_cast<uint8_t>(LightIndexOf(kKeyA)), 0x99, 0x66, 0x33}));
}

TEST_F(Operations, EffectChoiceIsStoredMarkedAndSent) {
    struct Case { int type; int mode; int button; };
    // Each case pairs a type and effect number with the one lighting-page button that must be
    // marked; type 2 is tried with two effects.
    for (const Case& k : {Case{2, 10, 70}, Case{2, 1, 61}, Case{3, 16, 60}, Case{5, 18, 88}, Case{6, 3, 73}}) {
        SCOPED_TRACE(k.type);
        auto& c = StartWith(k.type);
        c.ChooseLightMode(k.mode);
        EXPECT_EQ(StoredLightMode(c, 1), k.mode);
        c.ApplyLightMode(1);
        EXPECT_EQ(view.CheckedEffects(), std::vector<int>{k.button});
        ExpectKeyboardMatchesStore(c, hid.BehaviorOf(keyboardId));
        controller.reset();
        manager.reset();
        hid.Unplug(keyboardId);
        view = RecordingView{};
    }
}

TEST_F(Operations, StoredEffectZeroSendsNothing) {
    for (int type : {2, 5, 6}) {
        SCOPED_TRACE(type);
        auto& c = StartWith(type);
        // Writing 0 straight into the store gives an effect the controller neither sends nor
        // marks.
        c.Database().SetConfigValue(1, L"lightmode", L"0");
        c.ApplyLightMode(1);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(view.CheckedEffects().empty());
        controller.reset();
        manager.reset();
        hid.Unplug(keyboardId);
    }
}

TEST_F(Operations, TypeTwoResetClearsEveryProfileAndSlotOnTheKeyboard) {
    auto& c = StartWith(2);
    const int macro = AddMacro({{kMacroStepKeyDown, 0x41}, {kMacroStepKeyUp, 0x41}});
    Assign(kKeyA, kKeyFunctionKey, 0x05);
    Assign(0x05, kKeyFunctionMacro, macro);
    c.ChangeProfile(2);
    Assign(0x06, kKeyFunctionMouse, 650);
    c.ChooseLightMode(4);
    auto& kb = KeyboardAs<sim::Type2Keyboard>();
    ASSERT_FALSE(kb.keyEntries[1].empty());
    ASSERT_FALSE(kb.keyEntries[2].empty());
    view.messages.clear();

    EXPECT_TRUE(c.ResetSettings());
    EXPECT_EQ(view.messages, std::vector<int>{kTextResetSuccessful});
    // Reset empties all four keyboard profiles and every macro slot, not only the profile that was
    // changed.
    for (int profile = 1; profile <= 4; ++profile) {
        EXPECT_TRUE(kb.keyEntries[profile].empty()) << profile;
        EXPECT_TRUE(kb.boundEvents[profile].empty()) << profile;
    }
    for (const auto& slot : kb.slots) EXPECT_TRUE(slot.empty());
    EXPECT_EQ(c.CurrentProfile(), 1);
    EXPECT_EQ(registry.Text(ModelNameOf(2)), L"1");
    EXPECT_EQ(view.profileTitles.back(), 1);
    // The stored effect goes back to 1 in profiles 1 to 5, while the macro library is kept for
    // type 2.
    for (int profile = 1; profile <= 5; ++profile) EXPECT_EQ(StoredLightMode(c, profile), 1);
    EXPECT_TRUE(StoredFunctions(c, 1).empty());
    EXPECT_TRUE(StoredFunctions(c, 2).empty());
    EXPECT_EQ(StoredMacros(c).size(), 1u) << "type 2 keeps the macro library";
    ExpectKeyboardMatchesStore(c, &kb);
}

TEST_F(Operations, OutputKeyboardResetEmptiesTheProfileAndTheLibrary) {
    auto& c = StartWith(5);
    const int macro = AddMacro({{kMacroStepMouseDown, 3}, {kMacroStepMouseUp, 3}});
    Assign(kKeyA, kKeyFunctionMacro, macro);
    c.ChooseLightMode(7);
    PaintKey(kKeyA, 0x0000FF);
    EXPECT_TRUE(c.ResetSettings());
    // Unlike type 2, an output keyboard's reset also empties the macro library and the painted
    // colours.
    EXPECT_TRUE(StoredMacros(c).empty());
    EXPECT_TRUE(StoredFunctions(c, 1).empty());
    EXPECT_TRUE(StoredLedColours(c, 1).empty());
    EXPECT_TRUE(view.keyboard.colours.empty());
    EXPECT_EQ(StoredLightMode(c, 1), 1);
    ExpectKeyboardMatchesStore(c, hid.BehaviorOf(keyboardId));
}

TEST_F(Operations, ResetWithoutAKeyboardAsksForOne) {
    // The remembered device type lets the controller open the model with no keyboard plugged.
    registry.values[L"DevType"] = {true, L"2"};
    auto& c = Start();
    EXPECT_FALSE(c.ResetSettings());
    EXPECT_EQ(view.messages, std::vector<int>{kTextPleaseConnect});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Operations, KeyboardPulledDuringAnUploadKeepsTheStoreAndRefusesLaterSends) {
    auto& c = StartWith(5);
    const int macro = AddMacro({{kMacroStepKeyDown, 0x41}, {kMacroStepKeyUp, 0x41}});
    Assign(0x05, kKeyFunctionKey, 0x06);
    log.Clear();
    // The keyboard vanishes four reports after this point, inside the macro stream: the first four
    // writes succeed and every later one fails.
    hid.FaultsOf(keyboardId)->vanishAfter = hid.ReportsSeen(keyboardId) + 4;   // inside the macro stream
    Assign(kKeyA, kKeyFunctionMacro, macro);
    EXPECT_EQ(view.messages.back(), kTextSetSuccessful);
    EXPECT_EQ(StoredFunctions(c, 1).size(), 2u);
    EXPECT_EQ(StoredMacros(c).size(), 1u);
    const auto writes = log.Only({sim::WireKind::Write});
    ASSERT_GT(writes.size(), 4u);
    EXPECT_TRUE(std::all_of(writes.begin(), writes.begin() + 4, [](const sim::WireEvent& e) { return e.result > 0; }));
    EXPECT_TRUE(std::all_of(writes.begin() + 4, writes.end(), [](const sim::WireEvent& e) { return e.result < 0; }));
    // The failed upload leaves the keyboard with the key map of the earlier complete upload, while
    // the store holds both functions.
    EXPECT_EQ(KeyboardAs<sim::OutputKeyboard>().KeyEntry(KeyIndexOf(0x05)), (std::array<uint8_t, 3>{0x20, 0, 0x06}))
        << "the keyboard keeps the key map of the last complete upload";

    // Once the removal is reported, later changes are stored but nothing is sent.
    Remove(keyboardId);
    log.Clear();
    c.ChooseLightMode(2);
    Assign(0x07, kKeyFunctionMouse, 650);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace qx::test
