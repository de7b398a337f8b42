// Which rule a focused window matches, and which profile follows: tables of cases.
#include "app/profile_rules.h"

#include <gtest/gtest.h>

#include "storage/utf8_text.h"

namespace qx {
namespace {

// Ids are set by hand: these rows never reach the database, so ids may be out of order or have
// gaps.
ProfileRuleRow Rule(int ruleId, const std::wstring& program, const std::wstring& title, int profile) {
    ProfileRuleRow row;
    row.ruleId = ruleId;
    row.program = program;
    row.title = title;
    row.profile = profile;
    return row;
}

// Expects whatever follows the last separator of either kind, so mixed paths work; a trailing
// separator yields an empty name.
TEST(ProfileRulesTest, ProgramFileNameTakesTheLastPartOfEitherSeparator) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\Games\\Foo.EXE", L"Foo.EXE"},
        {L"/usr/lib/firefox/firefox", L"firefox"},
        {L"C:/mixed\\path/tool.exe", L"tool.exe"},
        {L"plain.exe", L"plain.exe"},
        {L"dir\\", L""},
        {L"", L""},
        {L"/opt/\u6e38\u620f/\u6e38\u620f.exe", L"\u6e38\u620f.exe"},
    };
    // Paths go through ToUtf8 so that a failing case prints its path.
    for (const auto& [path, name] : cases) EXPECT_EQ(ProgramFileName(path), name) << ToUtf8(path);
}

// Expects a case-blind comparison where either side may add or drop one trailing .exe but no more:
// game.exe.exe and game.ex do not match game.exe, and an empty rule matches nothing. Case must
// fold beyond ASCII, through Latin-1, Latin Extended-A, Greek, Cyrillic and fullwidth letters.
TEST(ProfileRulesTest, ProgramMatchesWithoutCaseAndWithOrWithoutExe) {
    struct Case {
        const wchar_t* rule;
        const wchar_t* program;
        bool matches;
    };
    const Case cases[] = {
        {L"game", L"game.exe", true},
        {L"GAME.EXE", L"game.exe", true},
        {L"game.exe", L"Game.Exe", true},
        {L"Game", L"GAME", true},
        {L"firefox.exe", L"firefox", true},          // a rule written for Windows holds on Linux
        {L"game", L"game2.exe", false},
        {L"game", L"gam", false},
        {L"game.ex", L"game.exe", false},
        {L"game.exe.exe", L"game.exe", false},
        {L"game", L"agame.exe", false},
        {L"", L"", false},
        {L"game", L"", false},
        {L".exe", L".exe", true},
        {L"\u00c4rger", L"\u00e4RGER.EXE", true},          // Latin-1
        {L"\u0410\u0411\u0412.exe", L"\u0430\u0431\u0432.EXE", true},  // Cyrillic
        {L"\u0394\u03b5\u03bb\u03c4\u03b1", L"\u03b4\u0395\u039b\u03a4\u0391.exe", true},  // Greek
        {L"\u0141\u00f3d\u017a", L"\u0142\u00d3D\u0179.exe", true},  // Latin Extended-A
        {L"\u6e38\u620f", L"\u6e38\u620f.exe", true},
        {L"\u6e38\u620f", L"\u6e38\u620e.exe", false},
        {L"\uff27\uff41\uff4d\uff45", L"\uff47\uff21\uff2d\uff25", true},  // fullwidth
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramMatches(c.rule, c.program), c.matches) << ToUtf8(c.rule) << " / " << ToUtf8(c.program);
    }
}

// Rule ids are out of order in the vector, so a matcher that took the first listed rule rather
// than the lowest id would fail: for browser titled News, rules 7 and 3 both hold and 3 must win.
TEST(ProfileRulesTest, MatchPrefersTitleThenLowestRuleId) {
    const std::vector<ProfileRuleRow> rules = {
        Rule(7, L"browser", L"", 2),
        Rule(3, L"browser", L"", 3),
        Rule(9, L"browser", L"mail", 4),
        Rule(5, L"browser", L"Inbox", 5),
        Rule(4, L"game.exe", L"", 1),
        Rule(2, L"editor", L"secret", 2),
        Rule(1, L"broken", L"", 9),   // a stored profile outside 1-5 is passed over
        Rule(8, L"broken", L"", 4),
    };
    struct Case {
        FocusedProgram focused;
        int ruleId;  // 0: none
    };
    // Second case traced: Browser.exe matches browser, and the title My MAIL holds mail (rule 9)
    // but not Inbox (rule 5), so 9 wins over the titleless 3 and 7.
    const Case cases[] = {
        {{L"browser", L"News"}, 3},                  // no title matches: the lowest id without a title
        {{L"Browser.exe", L"My MAIL"}, 9},           // a title match comes first, without case
        {{L"browser", L"Inbox - Mail"}, 5},          // two titles match: the lower id
        {{L"browser", L""}, 3},
        {{L"GAME", L"anything"}, 4},
        {{L"editor", L"notes"}, 0},                   // its only rule needs the title
        {{L"editor", L"my SECRET file"}, 2},
        {{L"broken", L""}, 8},
        {{L"other", L"mail"}, 0},
        {{L"", L""}, 0},
    };
    // One test holds every case, so the trace names the focused program and title of any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.focused.program + L" / " + c.focused.title));
        // A null result means no rule applies and is read as id 0.
        const ProfileRuleRow* rule = MatchProfileRule(rules, c.focused);
        EXPECT_EQ(rule ? rule->ruleId : 0, c.ruleId);
    }
    // An empty rule list must give no match.
    EXPECT_EQ(MatchProfileRule({}, {L"browser", L""}), nullptr);
}

// Expects the matching rule's profile, else the hand-chosen profile when it lies in 1-5, else 0;
// with an empty rule list the result is 0 whatever the hand value.
TEST(ProfileRulesTest, ProfileForFocusFallsBackToTheHandChosenProfile) {
    // The second rule needs both a non-ASCII program and a title fragment, so the last two cases
    // differ only by title: one gets the rule's 2, the other falls back to 5.
    const std::vector<ProfileRuleRow> rules = {Rule(1, L"game", L"", 4), Rule(2, L"\u7f16\u8f91\u5668", L"\u6587\u6863", 2)};
    struct Case {
        std::vector<ProfileRuleRow> rules;
        int hand;
        FocusedProgram focused;
        int profile;
    };
    // The first two cases show that a matching rule decides alone, whether the hand value is 1 or
    // 0.
    const Case cases[] = {
        {rules, 1, {L"game.exe", L""}, 4},
        {rules, 0, {L"game.exe", L""}, 4},
        {rules, 3, {L"shell", L""}, 3},
        {rules, 0, {L"shell", L""}, 0},     // nothing stored to go back to
        {rules, 7, {L"shell", L""}, 0},     // nor a valid one
        {rules, 5, {L"\u7f16\u8f91\u5668.exe", L"\u6211\u7684\u6587\u6863"}, 2},
        {rules, 5, {L"\u7f16\u8f91\u5668.exe", L"\u8868\u683c"}, 5},
        {{}, 3, {L"game", L""}, 0},         // no rules: the profile is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.focused.program) + " hand " + std::to_string(c.hand));
        EXPECT_EQ(ProfileForFocus(c.rules, c.hand, c.focused), c.profile);
    }
}

// Several cases carry more than one fault to show the earlier check wins: a blank program with
// profile 9 is EmptyProgram, and a title with DEL and profile 0 is BadTitle.
TEST(ProfileRulesTest, CheckProfileRuleNamesTheFirstFault) {
    struct Case {
        ProfileRuleRow row;
        ProfileRuleFault fault;
    };
    // Lengths exactly at a limit pass and one over fails, for program and title alike.
    const Case cases[] = {
        {Rule(0, L"game", L"", 1), ProfileRuleFault::None},
        {Rule(0, L"\u6e38\u620f.exe", L"\u5173\u5361 \U0001F3AE", 5), ProfileRuleFault::None},
        {Rule(0, std::wstring(kRuleProgramMaxChars, L'p'), std::wstring(kRuleTitleMaxChars, L't'), 3),
         ProfileRuleFault::None},
        // Characters, not UTF-16 units: the longest program of emoji is still allowed.
        {Rule(0, [] { std::wstring s; for (size_t i = 0; i < kRuleProgramMaxChars; ++i) s += L"\U0001F600"; return s; }(),
              L"", 1),
         ProfileRuleFault::None},
        {Rule(0, L"", L"", 1), ProfileRuleFault::EmptyProgram},
        {Rule(0, L" \u3000 ", L"", 9), ProfileRuleFault::EmptyProgram},
        {Rule(0, L"C:\\game.exe", L"", 1), ProfileRuleFault::BadProgram},
        {Rule(0, L"bin/game", L"", 1), ProfileRuleFault::BadProgram},
        {Rule(0, L"ga\tme", L"", 1), ProfileRuleFault::BadProgram},
        {Rule(0, L"\t", L"", 1), ProfileRuleFault::BadProgram},
        {Rule(0, L"game\x85", L"", 1), ProfileRuleFault::BadProgram},
        {Rule(0, std::wstring(kRuleProgramMaxChars + 1, L'p'), L"", 1), ProfileRuleFault::BadProgram},
        {Rule(0, L"game", L"a\nb", 1), ProfileRuleFault::BadTitle},
        {Rule(0, L"game", std::wstring(kRuleTitleMaxChars + 1, L't'), 1), ProfileRuleFault::BadTitle},
        {Rule(0, L"game", L"bad\x7f", 0), ProfileRuleFault::BadTitle},
        {Rule(0, L"game", L"", 0), ProfileRuleFault::BadProfile},
        {Rule(0, L"game", L"", 6), ProfileRuleFault::BadProfile},
        {Rule(0, L"game", L"", -1), ProfileRuleFault::BadProfile},
    };
    for (const Case& c : cases) {
        // Texts are cut to 20 characters because some cases hold 260 or more.
        SCOPED_TRACE(ToUtf8(c.row.program.substr(0, 20)) + " / " + ToUtf8(c.row.title.substr(0, 20)));
        EXPECT_EQ(CheckProfileRule(c.row), c.fault);
    }
}

}  // namespace
}  // namespace qx
