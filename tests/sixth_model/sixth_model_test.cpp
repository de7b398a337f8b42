// The made-up sixth model of this build's table (a wired P74-like keyboard with ids of its own)
// through the controller and through `qxkb --simulate`: found, stored under its own model name,
// shown with its layout and effects, and sent exactly what a wired P74 is sent.
#include <gtest/gtest.h>

#include "linux/hidraw_match.h"
#include "sim/protocol_keyboards.h"
#include "tests/linux/controller_rig.h"
#include "tests/sixth_model/sixth_model.h"
#include "window_rules/lighting_page_layout.h"

namespace qx::test {
namespace {

constexpr int kWiredP74 = 5;

std::filesystem::path FreshRoot(const std::string& name) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root);
    return root;
}

// Every event of a log as text, with the keyboard it went to.
std::vector<std::string> Described(const sim::WireLog& log) {
    std::vector<std::string> lines;
    for (const sim::WireEvent& e : log.Events()) lines.push_back(sim::DescribeEvent(e, 4096));
    return lines;
}

// Paints, assigns, chooses an effect, switches profile and resets, as the window would.
void DriveTheController(ControllerRig& rig) {
    rig.Paint({0x29, 0xE1}, 0x0080FF);
    KeyMacroRow combo;
    combo.macroType = 604;
    combo.macroValue = 0x1D;
    combo.macroValue2 = 0xE0;
    combo.macroDesc = L"Ctrl+Z";
    rig.Assign(0x05, combo);
    rig.controller->ChooseLightMode(4);
    rig.controller->ChangeProfile(2);
    rig.controller->ChangeProfile(1);
    rig.controller->ResetSettings();
}

TEST(SixthModel, TheTableRowIsAllItTakes) {
    const KeyboardModel* model = FindDeviceType(kSixthType);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(ModelNameOf(kSixthType), L"QxKB75");
    EXPECT_EQ(SupportedKeyboardTable().back().deviceType, kSixthType);
    // The lighting page and qxkb's effect names follow the family.
    EXPECT_EQ(LightEffectFamilyOf(kSixthType), LightEffectFamilyOf(kWiredP74));
    // On Linux the fourth collection of interface 1, like the P74's.
    const std::vector<linux_cli::HidrawRecord> records = {
        {"/dev/hidraw4", kSixthVendor, kSixthProduct, 0, 0x0001, 0x0006},
        {"/dev/hidraw5", kSixthVendor, kSixthProduct, 1, 0x000C, 0x0001},
        {"/dev/hidraw5", kSixthVendor, kSixthProduct, 1, 0xFF1C, 0x0092},
    };
    const std::vector<linux_cli::VendorInterface> found = linux_cli::MatchVendorInterfaces(records);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].deviceType, kSixthType);
    EXPECT_EQ(found[0].record.path, "/dev/hidraw5");
}

TEST(SixthModel, TheControllerSendsItWhatAWiredP74IsSent) {
    const std::filesystem::path root = FreshRoot("qxkb-sixth-controller");
    QxkbHome sixthHome(root / "sixth");
    QxkbHome p74Home(root / "p74");
    ControllerRig sixth(sixthHome, kSixthType, root / "sixth.log");
    ControllerRig p74(p74Home, kWiredP74, root / "p74.log");

    ASSERT_TRUE(sixth.controller->IsConnected());
    EXPECT_EQ(sixth.controller->DeviceType(), kSixthType);
    EXPECT_EQ(sixth.controller->LayoutName(), L"LayoutQxKB74");
    EXPECT_FALSE(sixth.controller->LayoutTables().keyIndex.empty());
    EXPECT_TRUE(std::filesystem::exists(sixthHome.Database("QxKB75")));
    EXPECT_FALSE(std::filesystem::exists(sixthHome.Database("QxKB74")));

    DriveTheController(sixth);
    DriveTheController(p74);
    EXPECT_EQ(sixth.view.messages, p74.view.messages);
    const std::vector<std::string> sent = Described(sixth.log);
    EXPECT_EQ(sent, Described(p74.log));
    EXPECT_GT(sixth.log.SentReports().size(), 20u);
    // And all of it went to the sixth keyboard, which took it without a protocol error.
    for (const sim::WireEvent& e : sixth.log.Events()) {
        if (e.kind == sim::WireKind::Write) EXPECT_EQ(e.deviceType, kSixthType);
    }
    const std::vector<int> plugged = sixth.hid.PluggedKeyboards();
    ASSERT_EQ(plugged.size(), 1u);
    auto* keyboard = dynamic_cast<sim::OutputKeyboard*>(sixth.hid.BehaviorOf(plugged[0]));
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->protocolErrors, 0);
    EXPECT_EQ(keyboard->lightMode, 1) << "the reset stores and sends effect 1";
    if (!HasFailure()) std::filesystem::remove_all(root);
}

// The shipped table has no such model: the row above is the only thing that adds it.
TEST(SixthModel, TheShippedQxkbDoesNotKnowIt) {
    const std::filesystem::path root = FreshRoot("qxkb-sixth-shipped");
    ASSERT_NE(std::string(QXKB_SHIPPED_BINARY), QxkbBinary());
    QxkbHome shipped(root, QXKB_SHIPPED_BINARY);
    const ProcessResult result = shipped.Run({"--simulate", "none", "--type", std::to_string(kSixthType), "show"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("not in {1,2,3,5,6}"), std::string::npos) << result.err;
    std::filesystem::remove_all(root);
}

TEST(SixthModel, QxkbListsAndConfiguresIt) {
    const std::filesystem::path root = FreshRoot("qxkb-sixth-binary");
    QxkbHome home(root);
    const std::string type = std::to_string(kSixthType);

    const ProcessResult list = home.Run({"--simulate", type, "list"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("QxKB P75"), std::string::npos) << list.out;

    const std::filesystem::path wire = root / "effect.log";
    const ProcessResult effect = home.Run({"--simulate", type, "--wire-log", wire.string(), "effect", "6"});
    ASSERT_EQ(effect.exitCode, 0) << effect.err;
    EXPECT_TRUE(std::filesystem::exists(home.Database("QxKB75")));
    const std::string log = ReadFile(wire);
    EXPECT_NE(log.find(" write "), std::string::npos) << log;

    // Without a keyboard, --type names the model whose settings are shown: the effect just stored.
    const ProcessResult offline = home.Run({"--simulate", "none", "--type", type, "show"});
    EXPECT_EQ(offline.exitCode, 0) << offline.err;
    EXPECT_NE(offline.out.find("model QxKB75 (type 7), not connected"), std::string::npos) << offline.out;
    EXPECT_NE(offline.out.find("effect 6 Normal"), std::string::npos) << offline.out;
    if (!HasFailure()) std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qx::test
