/*
 * Validates a profile rule before it is stored, using three scans of wide text (character count,
 * control characters, all blanks); CheckProfileRule tests the fields in a fixed order and returns
 * at the first fault.
 */
#include "storage/profile_rule_check.h"

#include <cwctype>
#include <string>

#include "storage/config_schema.h"

namespace qx {
namespace {

// Characters, not code units: a UTF-16 surrogate pair counts once, as it does in UTF-32.
size_t CharacterCount(const std::wstring& text) {
    size_t count = 0;
    for (wchar_t c : text) {
        // Low surrogates are skipped, so a surrogate pair counts once, through its high surrogate.
        if (c < 0xDC00 || c > 0xDFFF) ++count;
    }
    return count;
}

bool HasControl(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    }
    return false;
}

bool AllBlank(const std::wstring& text) {
    for (wchar_t c : text) {
        if (!std::iswspace(static_cast<wint_t>(c)) && c != 0x3000) return false;
    }
    return true;
}

}  // namespace

ProfileRuleFault CheckProfileRule(const ProfileRuleRow& row) {
    // Empty text counts as all blank; a blank string holding a tab is left to the next check,
    // which reports BadProgram.
    if (AllBlank(row.program) && !HasControl(row.program)) return ProfileRuleFault::EmptyProgram;
    if (row.program.find_first_of(L"/\\") != std::wstring::npos || HasControl(row.program) ||
        CharacterCount(row.program) > kRuleProgramMaxChars) {
        return ProfileRuleFault::BadProgram;
    }
    if (HasControl(row.title) || CharacterCount(row.title) > kRuleTitleMaxChars) return ProfileRuleFault::BadTitle;
    if (row.profile < kFirstProfile || row.profile > kLastProfile) return ProfileRuleFault::BadProfile;
    return ProfileRuleFault::None;
}

}  // namespace qx
