#pragma once
// What a rule of profiles by application may hold. Here rather than beside the matcher because
// the database refuses what this refuses, so a bad rule is never stored whoever adds it.
#include <cstddef>

#include "storage/config_rows.h"

namespace qx {

// The longest program name and title a rule keeps, in characters.
constexpr size_t kRuleProgramMaxChars = 260;
constexpr size_t kRuleTitleMaxChars = 256;

enum class ProfileRuleFault {
    None,
    EmptyProgram,  // nothing but blanks
    BadProgram,    // a directory separator, a control character, or longer than kRuleProgramMaxChars
    BadTitle,      // a control character, or longer than kRuleTitleMaxChars
    BadProfile,    // not 1-5
};
// What is wrong with a rule a user gave, before it is stored; the first fault in the order above.
ProfileRuleFault CheckProfileRule(const ProfileRuleRow& row);

}  // namespace qx
