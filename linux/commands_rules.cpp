// Profiles by application: the rules of the model, and the program in front reported once.
#include <nlohmann/json.hpp>

#include "linux/command_support.h"
#include "storage/utf8_text.h"

namespace qx::linux_cli {
namespace {

// Implements the profile-rule commands: listing the rules together with the profile chosen by
// hand, adding and removing a rule, and reporting the program in front. AddRule checks a rule with
// CheckProfileRule before touching the database, and FaultMessage turns a fault into a usage
// error. The other commands go straight to the controller's ConfigDatabase, except ReportFocus,
// which hands the program and title to FollowFocus.
std::wstring FaultMessage(ProfileRuleFault fault) {
    switch (fault) {
        case ProfileRuleFault::EmptyProgram:
            return L"name a program: its executable's file name, such as firefox or game.exe";
        case ProfileRuleFault::BadProgram:
            return L"a program is an executable's file name without a directory, at most " +
                   std::to_wstring(kRuleProgramMaxChars) + L" characters and no control characters";
        case ProfileRuleFault::BadTitle:
            return L"a title is at most " + std::to_wstring(kRuleTitleMaxChars) +
                   L" characters without control characters";
        case ProfileRuleFault::BadProfile: return L"a rule's profile is 1-5";
        case ProfileRuleFault::None: break;
    }
    return {};
}

// "3  firefox  \"Mail\"  profile 4": the title only when the rule has one.
std::string RuleLine(const ProfileRuleRow& rule) {
    // The id comes first, so the line shows the number that RemoveRule takes.
    std::string line = std::to_string(rule.ruleId) + "  " + Narrow(rule.program);
    if (!rule.title.empty()) line += "  \"" + Narrow(rule.title) + "\"";
    return line + "  profile " + std::to_string(rule.profile);
}

}  // namespace

int ListRules(Session& session, Output output, Streams io) {
    ConfigDatabase& db = session.Controller().Database();
    std::vector<ProfileRuleRow> rules;
    db.GetProfileRules(rules);
    // A hand profile of 0 means none was chosen: JSON writes null and the text output leaves out
    // the otherwise line.
    const int hand = db.GetHandProfile();
    if (output == Output::Json) {
        nlohmann::json list = nlohmann::json::array();
        for (const ProfileRuleRow& rule : rules) {
            // title is always present in JSON, as an empty string when the rule has none.
            list.push_back({{"id", rule.ruleId},
                            {"program", Narrow(rule.program)},
                            {"title", Narrow(rule.title)},
                            {"profile", rule.profile}});
        }
        PrintJson(io, {{"version", kJsonOutputVersion},
                       {"rules", list},
                       {"hand_profile", hand == 0 ? nlohmann::json(nullptr) : nlohmann::json(hand)}});
        return kExitOk;
    }
    for (const ProfileRuleRow& rule : rules) io.out << RuleLine(rule) << '\n';
    if (hand != 0) io.out << "otherwise  profile " << hand << " (chosen by hand)\n";
    return kExitOk;
}

int AddRule(Session& session, const std::string& program, int profile, const std::string& title, Streams io) {
    ProfileRuleRow rule;
    rule.program = FromUtf8(program);
    rule.title = FromUtf8(title);
    rule.profile = profile;
    // Checked before the database: a refused rule is a refused command line.
    if (const ProfileRuleFault fault = CheckProfileRule(rule); fault != ProfileRuleFault::None) {
        return UsageFail(io, FaultMessage(fault));
    }
    if (auto failed = RequireWritableDatabase(session, io)) return *failed;
    // AddProfileRule returns the new id, and 0 means the insert failed.
    rule.ruleId = session.Controller().Database().AddProfileRule(rule);
    if (rule.ruleId == 0) return Fail(io, L"the rule could not be stored");
    // The rule is echoed with its new id so it can be removed later.
    io.out << "rule " << RuleLine(rule) << '\n';
    return kExitOk;
}

int RemoveRule(Session& session, int ruleId, Streams io) {
    if (auto failed = RequireWritableDatabase(session, io)) return *failed;
    // Any false result is reported as a missing rule id.
    if (!session.Controller().Database().RemoveProfileRule(ruleId)) {
        return Fail(io, L"no rule " + std::to_wstring(ruleId) + L" (qxkb rules list shows them)");
    }
    return kExitOk;
}

int ReportFocus(Session& session, const std::string& program, const std::string& title, Streams io) {
    // A path is taken as well as a file name: scripts often have the executable's path at hand.
    const FocusedProgram focused{ProgramFileName(FromUtf8(program)), FromUtf8(title)};
    // A program text whose file name comes out empty is a usage error.
    if (focused.program.empty()) return UsageFail(io, L"name the program in front");
    const int profile = session.Controller().FollowFocus(focused);
    // When FollowFocus gives 0 nothing is printed, and the exit is still success.
    if (profile != 0) io.out << "profile " << profile << '\n';
    return kExitOk;
}

}  // namespace qx::linux_cli
