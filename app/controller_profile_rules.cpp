// Profiles by application: the hand-chosen profile and the switches the program in front makes.
#include "app/main_controller.h"

namespace qx {

void QxKBController::ChooseProfileByHand(int profile) {
    ChangeProfile(profile);
    database_.SetHandProfile(profile);
}

int QxKBController::FollowFocus(const FocusedProgram& focused) {
    // Read each time: the rules may have been edited by another window or by qxkb meanwhile.
    std::vector<ProfileRuleRow> rules;
    if (database_.GetProfileRules(rules) == 0) return 0;
    const int hand = database_.GetHandProfile();
    const int target = ProfileForFocus(rules, hand, focused);
    if (target == 0 || target == currentProfile_) return 0;
    // Without a stored hand choice the profile in use before the first rule is the one to go back to.
    if (hand == 0) database_.SetHandProfile(currentProfile_);
    ChangeProfile(target);
    return target;
}

}  // namespace qx
