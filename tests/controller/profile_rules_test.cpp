// Profiles by application through the controller: a focus switches the profile exactly as the
// profile menu does, falls back to the hand-chosen profile, and leaves everything alone without
// rules or when the profile is already current.
#include "tests/controller/controller_fixture.h"
#include "tests/controller/keyboard_state.h"

#include <functional>

#include "storage/utf8_text.h"

namespace qx::test {
namespace {

ProfileRuleRow Rule(const std::wstring& program, const std::wstring& title, int profile) {
    ProfileRuleRow row;
    row.program = program;
    row.title = title;
    row.profile = profile;
    return row;
}

class FocusRules : public ControllerFixture {
protected:
    // Everything on the wire with each call's result: what the keyboard was told, in order.
    std::vector<std::string> Traffic() const {
        std::vector<std::string> lines;
        for (const sim::WireEvent& e : log.Events()) lines.push_back(sim::DescribeEvent(e, SIZE_MAX) + " -> " + std::to_string(e.result));
        return lines;
    }
    // Profile 2 differs from profile 1 in a key function and the effect.
    void StoreProfileTwo() {
        controller->ChangeProfile(2);
        Assign(0x04, kKeyFunctionSystem, 620, 0, L"Lock PC");
        controller->ChooseLightMode(5);
        controller->ChangeProfile(1);
    }
    std::vector<std::string> TrafficOf(const std::function<void()>& step) {
        log.Clear();
        step();
        return Traffic();
    }
};

class FocusRulesEveryType : public FocusRules, public ::testing::WithParamInterface<int> {};

TEST_P(FocusRulesEveryType, RuleSwitchSendsWhatTheProfileMenuSends) {
    const int kb = hid.PlugDeviceType(GetParam());
    auto& c = Start();
    ASSERT_TRUE(c.IsConnected());
    StoreProfileTwo();
    ASSERT_GT(c.Database().AddProfileRule(Rule(L"game", L"", 2)), 0);

    const auto byFocus = TrafficOf([&] { EXPECT_EQ(c.FollowFocus({L"GAME.EXE", L"Level 1"}), 2); });
    EXPECT_EQ(c.CurrentProfile(), 2);
    ExpectKeyboardMatchesStore(c, hid.BehaviorOf(kb));
    EXPECT_EQ(registry.Text(ModelNameOf(c.DeviceType())), L"2") << "remembered like a menu choice";
    c.ChangeProfile(1);
    const auto byMenu = TrafficOf([&] { c.ChangeProfile(2); });
    ASSERT_FALSE(byMenu.empty());
    EXPECT_EQ(byFocus, byMenu);

    // Back to the hand-chosen profile (the one current before the first switch) the same way.
    const auto backByFocus = TrafficOf([&] { EXPECT_EQ(c.FollowFocus({L"editor", L""}), 1); });
    c.ChangeProfile(2);
    const auto backByMenu = TrafficOf([&] { c.ChangeProfile(1); });
    EXPECT_EQ(backByFocus, backByMenu);
    ExpectKeyboardMatchesStore(c, hid.BehaviorOf(kb));
}

TEST_P(FocusRulesEveryType, HandChoiceSendsWhatTheProfileMenuSends) {
    hid.PlugDeviceType(GetParam());
    auto& c = Start();
    StoreProfileTwo();
    const auto byHand = TrafficOf([&] { c.ChooseProfileByHand(2); });
    c.ChangeProfile(1);
    const auto byMenu = TrafficOf([&] { c.ChangeProfile(2); });
    EXPECT_EQ(byHand, byMenu);
    EXPECT_EQ(c.Database().GetHandProfile(), 2);
}

INSTANTIATE_TEST_SUITE_P(Types, FocusRulesEveryType, ::testing::Values(2, 3, 5, 6),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

TEST_F(FocusRules, NoRuleMatchingGoesBackToTheHandChosenProfile) {
    hid.PlugDeviceType(5);
    auto& c = Start();
    ASSERT_GT(c.Database().AddProfileRule(Rule(L"game", L"", 3)), 0);
    ASSERT_GT(c.Database().AddProfileRule(Rule(L"browser", L"Mail", 4)), 0);
    EXPECT_EQ(c.Database().GetHandProfile(), 0);

    struct Step {
        FocusedProgram focused;
        int changedTo;
        int current;
        int hand;
    };
    const Step steps[] = {
        {{L"game.exe", L""}, 3, 3, 1},          // the first switch keeps profile 1 as the hand choice
        {{L"browser", L"Inbox - Mail"}, 4, 4, 1},
        {{L"browser", L"News"}, 1, 1, 1},       // the browser's rule needs its title
        {{L"terminal", L""}, 0, 1, 1},          // already on the hand-chosen profile
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(ToUtf8(step.focused.program + L" " + step.focused.title));
        EXPECT_EQ(c.FollowFocus(step.focused), step.changedTo);
        EXPECT_EQ(c.CurrentProfile(), step.current);
        EXPECT_EQ(c.Database().GetHandProfile(), step.hand);
    }

    // A hand choice while a ruled program is in front becomes the profile to go back to.
    EXPECT_EQ(c.FollowFocus({L"game", L""}), 3);
    c.ChooseProfileByHand(5);
    EXPECT_EQ(c.Database().GetHandProfile(), 5);
    EXPECT_EQ(c.FollowFocus({L"terminal", L""}), 0) << "5 is current already";
    EXPECT_EQ(c.FollowFocus({L"game", L""}), 3);
    EXPECT_EQ(c.FollowFocus({L"terminal", L""}), 5);
    EXPECT_EQ(c.CurrentProfile(), 5);
}

TEST_F(FocusRules, WithoutRulesNothingHappens) {
    hid.PlugDeviceType(5);
    auto& c = Start();
    c.ChangeProfile(2);
    log.Clear();
    EXPECT_EQ(c.FollowFocus({L"game.exe", L"Game"}), 0);
    EXPECT_EQ(c.CurrentProfile(), 2);
    EXPECT_TRUE(log.Events().empty());
    EXPECT_EQ(c.Database().GetHandProfile(), 0) << "nothing stored either";
}

TEST_F(FocusRules, ProfileAlreadyCurrentSendsNothing) {
    hid.PlugDeviceType(3);
    auto& c = Start();
    ASSERT_GT(c.Database().AddProfileRule(Rule(L"game", L"", 1)), 0);
    log.Clear();
    EXPECT_EQ(c.FollowFocus({L"game", L""}), 0);
    EXPECT_TRUE(log.Events().empty());
    EXPECT_EQ(c.Database().GetHandProfile(), 0) << "no switch, so no hand choice taken";
}

TEST_F(FocusRules, RulesEditedMeanwhileAreReadAtTheNextFocus) {
    hid.PlugDeviceType(5);
    auto& c = Start();
    const int rule = c.Database().AddProfileRule(Rule(L"game", L"", 2));
    EXPECT_EQ(c.FollowFocus({L"game", L""}), 2);
    // Another connection (the window, or qxkb) changes the rule.
    ConfigDatabase other;
    ASSERT_TRUE(other.OpenForModel(DataRoot(), ModelNameOf(c.DeviceType())));
    ASSERT_TRUE(other.SetProfileRuleProfile(rule, 4));
    EXPECT_EQ(c.FollowFocus({L"game", L""}), 4);
    ASSERT_TRUE(other.RemoveProfileRule(rule));
    EXPECT_EQ(c.FollowFocus({L"game", L""}), 0) << "no rules left: the profile stays";
    EXPECT_EQ(c.CurrentProfile(), 4);
}

}  // namespace
}  // namespace qx::test
