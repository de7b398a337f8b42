#pragma once
// Profiles that follow the program in front: which stored rule a focused window matches and which
// profile should then be current. Pure: the callers bring the rules, the focus and the clock.
#include <string>
#include <vector>

#include "storage/config_rows.h"
// The rule's limits and CheckProfileRule, which the database applies too.
#include "storage/profile_rule_check.h"

namespace qx {

// A focus shorter than this (passing over windows with Alt+Tab) switches nothing.
constexpr unsigned kFocusSettleMs = 300;

// The window in front: its program's executable file name (no directory) and its title.
struct FocusedProgram {
    std::wstring program;
    std::wstring title;
};

// The file name of an executable's path, either separator ("C:\Games\Foo.EXE" -> "Foo.EXE").
std::wstring ProgramFileName(const std::wstring& path);

// Whether a rule's program names program: without case, and ".exe" may be left out of the rule
// ("game" and "GAME.EXE" both name "game.exe"), or of the program (a rule for "game.exe" also
// names Linux's "game"). Case is folded the same on every system (Latin, Greek, Cyrillic,
// fullwidth letters), whatever the locale. Empty names match nothing.
bool ProgramMatches(const std::wstring& ruleProgram, const std::wstring& program);

// The rule that holds for focused: among the rules whose program matches, one with a title that
// the window's title holds (without case) comes before one without a title; then the lowest
// rule_id. A rule whose stored profile is not 1-5 is passed over. Nullptr when none matches.
const ProfileRuleRow* MatchProfileRule(const std::vector<ProfileRuleRow>& rules, const FocusedProgram& focused);

// The profile that should be current with focused in front: the matching rule's profile, else
// handProfile. 0 (leave the profile alone) when there are no rules or nothing valid to go to.
int ProfileForFocus(const std::vector<ProfileRuleRow>& rules, int handProfile, const FocusedProgram& focused);

}  // namespace qx
