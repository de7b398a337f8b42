#pragma once
// The udev rule that lets the logged-in user open the keyboards' hidraw nodes, made from the
// keyboard table so that a new model needs no second list.
#include <string>

namespace qx::linux_cli {

// The rule file's text: a comment, then one line per detected keyboard of the table.
std::string UdevRuleText();

}  // namespace qx::linux_cli
