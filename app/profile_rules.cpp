#include "app/profile_rules.h"

#include "storage/config_schema.h"

namespace qx {
namespace {

// Lower case of the scripts program names are written in, the same on every system: the C
// library's towlower follows the locale, and glibc's "C" locale leaves Cyrillic alone.
wchar_t FoldCase(wchar_t c) {
    const auto u = static_cast<unsigned long>(c);
    if ((u >= L'A' && u <= L'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<wchar_t>(u + 0x20);
    if (u >= 0x100 && u <= 0x17F) {
        // Latin Extended-A: pairs, upper case first, with the odd runs around U+0138 and U+0178.
        if (u == 0x130 || u == 0x131 || u == 0x138 || u == 0x149) return c;
        if (u == 0x178) return static_cast<wchar_t>(0xFF);
        const bool oddRun = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
        const bool upper = oddRun ? (u % 2 == 1) : (u % 2 == 0);
        return upper ? static_cast<wchar_t>(u + 1) : c;
    }
    if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return static_cast<wchar_t>(u + 0x20);   // Greek
    if (u >= 0x400 && u <= 0x40F) return static_cast<wchar_t>(u + 0x50);                 // Cyrillic Ѐ-Џ
    if (u >= 0x410 && u <= 0x42F) return static_cast<wchar_t>(u + 0x20);                 // Cyrillic А-Я
    if (u >= 0xFF21 && u <= 0xFF3A) return static_cast<wchar_t>(u + 0x20);               // fullwidth Ａ-Ｚ
    return c;
}

std::wstring Folded(const std::wstring& text) {
    std::wstring folded = text;
    for (wchar_t& c : folded) c = FoldCase(c);
    return folded;
}

// Without a final ".exe": a rule may leave it out, and programs on Linux have none.
std::wstring WithoutExe(std::wstring folded) {
    constexpr wchar_t kExe[] = L".exe";
    if (folded.size() > 4 && folded.compare(folded.size() - 4, 4, kExe) == 0) folded.resize(folded.size() - 4);
    return folded;
}

bool ValidProfile(int profile) {
    return profile >= kFirstProfile && profile <= kLastProfile;
}

}  // namespace

std::wstring ProgramFileName(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool ProgramMatches(const std::wstring& ruleProgram, const std::wstring& program) {
    if (ruleProgram.empty() || program.empty()) return false;
    return WithoutExe(Folded(ruleProgram)) == WithoutExe(Folded(program));
}

const ProfileRuleRow* MatchProfileRule(const std::vector<ProfileRuleRow>& rules, const FocusedProgram& focused) {
    const std::wstring title = Folded(focused.title);
    const ProfileRuleRow* byTitle = nullptr;
    const ProfileRuleRow* byProgram = nullptr;
    for (const ProfileRuleRow& rule : rules) {
        if (!ValidProfile(rule.profile) || !ProgramMatches(rule.program, focused.program)) continue;
        const ProfileRuleRow*& best = rule.title.empty() ? byProgram : byTitle;
        if (!rule.title.empty() && title.find(Folded(rule.title)) == std::wstring::npos) continue;
        if (!best || rule.ruleId < best->ruleId) best = &rule;
    }
    return byTitle ? byTitle : byProgram;
}

int ProfileForFocus(const std::vector<ProfileRuleRow>& rules, int handProfile, const FocusedProgram& focused) {
    if (rules.empty()) return 0;
    if (const ProfileRuleRow* rule = MatchProfileRule(rules, focused)) return rule->profile;
    return ValidProfile(handProfile) ? handProfile : 0;
}

}  // namespace qx
