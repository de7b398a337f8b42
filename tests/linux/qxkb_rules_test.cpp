// qxkb rules and qxkb focus: the rules a user adds, lists and removes, what is refused and why,
// and the profile a reported focus makes current.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "linux/pipe_focus.h"
#include "linux/process_program.h"
#include "storage/utf8_text.h"
#include "tests/linux/qxkb_process.h"

namespace qx::test {
namespace {

using nlohmann::json;

class QxkbRules : public ::testing::Test {
protected:
    // Run puts "--simulate", "5" in front of the caller's arguments. For example, {"rules",
    // "list"} becomes {"--simulate", "5", "rules", "list"}. The vector is taken by value, so the
    // insert never changes the caller's list.
    ProcessResult Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--simulate", "5"});
        return home_.Run(args);
    }
    // The output is parsed with exceptions off. Output that is not JSON gives a discarded value
    // that fails the test's comparison instead of throwing. A bad exit code is only an EXPECT, so
    // the caller still gets the parsed value.
    json Listed() const {
        const ProcessResult result = Run({"rules", "list", "--json"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return json::parse(result.out, nullptr, false);
    }

    // The directory name holds the process id, so two test processes running at once get different
    // homes.
    QxkbHome home_{std::filesystem::temp_directory_path() / ("qxkb-rules-" + std::to_string(::getpid()))};
};

// The steps depend on their order. Ids are handed out 1, 2, 3. Removing rule 2 leaves ids 1 and 3
// as they were. Choosing profile 2 by hand adds the "otherwise" line to the listing.
TEST_F(QxkbRules, AddListRemoveRoundTrip) {
    struct Step {
        std::vector<std::string> args;
        std::string out;
    };
    // Adding prints the new rule with its id after the word "rule". Listing prints the same line
    // without that word. An empty list and a removal print nothing at all.
    const Step steps[] = {
        {{"rules", "list"}, ""},
        {{"rules", "add", "game.exe", "3"}, "rule 1  game.exe  profile 3\n"},
        {{"rules", "add", "firefox", "4", "--title", "Mail"}, "rule 2  firefox  \"Mail\"  profile 4\n"},
        {{"rules", "add", "\xe7\xbc\x96\xe8\xbe\x91\xe5\x99\xa8", "5", "--title", "\xe6\x96\x87\xe6\xa1\xa3"},
         "rule 3  \xe7\xbc\x96\xe8\xbe\x91\xe5\x99\xa8  \"\xe6\x96\x87\xe6\xa1\xa3\"  profile 5\n"},
        {{"rules", "list"},
         "1  game.exe  profile 3\n2  firefox  \"Mail\"  profile 4\n"
         "3  \xe7\xbc\x96\xe8\xbe\x91\xe5\x99\xa8  \"\xe6\x96\x87\xe6\xa1\xa3\"  profile 5\n"},
        {{"rules", "remove", "2"}, ""},
        {{"profile", "2"}, "profile 2\n"},
        {{"rules", "list"},
         "1  game.exe  profile 3\n3  \xe7\xbc\x96\xe8\xbe\x91\xe5\x99\xa8  \"\xe6\x96\x87\xe6\xa1\xa3\"  profile 5\n"
         "otherwise  profile 2 (chosen by hand)\n"},
    };
    for (const Step& step : steps) {
        // Every step has at least two arguments, so this trace label always exists.
        SCOPED_TRACE(step.args[0] + " " + step.args[1]);
        const ProcessResult result = Run(step.args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, step.out);
        EXPECT_EQ(result.err, "");
    }
    // In the JSON listing, a rule given no title has an empty string. The hand choice shows as
    // hand_profile. The UTF-8 names match because both sides are parsed into json before the
    // comparison.
    const json listed = Listed();
    EXPECT_EQ(listed, json::parse(R"({"version": 1, "hand_profile": 2, "rules": [
        {"id": 1, "program": "game.exe", "title": "", "profile": 3},
        {"id": 3, "program": "\u7f16\u8f91\u5668", "title": "\u6587\u6863", "profile": 5}]})"));
}

TEST_F(QxkbRules, BadRulesAreRefusedWithWhatIsWrong) {
    struct Refusal {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // Each length case is one past its limit: 261 against the 260 allowed for a program, and 257
    // against the 256 allowed for a title. A blank program gets its own message. A missing rule
    // exits 1, while malformed input exits 2.
    const Refusal refusals[] = {
        {{"rules", "add", " ", "3"}, 2,
         "qxkb: name a program: its executable's file name, such as firefox or game.exe\n"},
        {{"rules", "add", "/usr/bin/game", "3"}, 2,
         "qxkb: a program is an executable's file name without a directory, at most 260 characters and no control "
         "characters\n"},
        {{"rules", "add", "ga\tme", "3"}, 2,
         "qxkb: a program is an executable's file name without a directory, at most 260 characters and no control "
         "characters\n"},
        {{"rules", "add", std::string(261, 'p'), "3"}, 2,
         "qxkb: a program is an executable's file name without a directory, at most 260 characters and no control "
         "characters\n"},
        {{"rules", "add", "game", "3", "--title", "two\nlines"}, 2,
         "qxkb: a title is at most 256 characters without control characters\n"},
        {{"rules", "add", "game", "3", "--title", std::string(257, 't')}, 2,
         "qxkb: a title is at most 256 characters without control characters\n"},
        {{"rules", "remove", "7"}, 1, "qxkb: no rule 7 (qxkb rules list shows them)\n"},
    };
    for (const Refusal& refusal : refusals) {
        // The 20-character cut keeps the trace short for the 261-character name. Every refusal has
        // at least three arguments.
        SCOPED_TRACE(refusal.args[1] + " " + refusal.args[2].substr(0, 20));
        const ProcessResult result = Run(refusal.args);
        EXPECT_EQ(result.exitCode, refusal.exitCode);
        EXPECT_EQ(result.err, refusal.err);
        EXPECT_EQ(result.out, "");
    }
    // The parser refuses what is no number or out of range, as it does for qxkb profile.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"rules", "add", "game", "6"},
                                                 std::vector<std::string>{"rules", "add", "game", "0"},
                                                 std::vector<std::string>{"rules", "add", "game"},
                                                 std::vector<std::string>{"rules", "remove", "x"},
                                                 std::vector<std::string>{"rules", "remove", "0"},
                                                 std::vector<std::string>{"rules"},
                                                 std::vector<std::string>{"focus"}}) {
        // These cases only need exit 2 and some message. Profile 6 and profile 0 are out of range,
        // and "rules" and "focus" alone lack what they need.
        const ProcessResult result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args.back();
        EXPECT_NE(result.err, "");
    }
    // After every refusal above, the stored rules are still an empty array.
    EXPECT_EQ(Listed()["rules"], json::array()) << "nothing refused was stored";
}

// The setup gives three choices: a rule sends game to profile 3, a rule sends browser to profile 4
// only with a title, and profile 2 is chosen by hand.
TEST_F(QxkbRules, FocusSwitchesToTheRuleAndBackToTheHandChoice) {
    ASSERT_EQ(Run({"rules", "add", "game", "3"}).exitCode, 0);
    ASSERT_EQ(Run({"rules", "add", "browser", "4", "--title", "mail"}).exitCode, 0);
    ASSERT_EQ(Run({"profile", "2"}).exitCode, 0);
    struct Step {
        std::vector<std::string> args;
        std::string out;   // "profile N" when it switched
    };
    // The test expects "/opt/game/GAME.EXE" to match the rule "game", so the directory, the case
    // and ".exe" do not matter here. "News" holds no "mail", so focus falls back to profile 2.
    // "Inbox - Mail" holds it in another case, which gives profile 4. An unswitched focus prints
    // nothing.
    const Step steps[] = {
        {{"focus", "/opt/game/GAME.EXE"}, "profile 3\n"},
        {{"focus", "game"}, ""},                                   // already current
        {{"focus", "browser", "--title", "News"}, "profile 2\n"},  // its rule needs the title
        {{"focus", "browser", "--title", "Inbox - Mail"}, "profile 4\n"},
        {{"focus", "terminal"}, "profile 2\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.args[1]);
        const ProcessResult result = Run(step.args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, step.out);
    }
    // After the last focus, the current profile is back to the hand choice, 2.
    const ProcessResult shown = Run({"show", "--json"});
    EXPECT_EQ(json::parse(shown.out, nullptr, false)["profile"], 2);
}

// The program is the part before the first tab, cut to its last path component. The title is
// everything after that tab, later tabs included. A line with no tab has an empty title.
TEST(PipeFocusLine, ProgramAndTitle) {
    EXPECT_EQ(linux_cli::ParseFocusLine("/usr/bin/firefox\tInbox - Mail").program, L"firefox");
    EXPECT_EQ(linux_cli::ParseFocusLine("/usr/bin/firefox\tInbox - Mail").title, L"Inbox - Mail");
    EXPECT_EQ(linux_cli::ParseFocusLine("game.exe").title, L"");
    EXPECT_EQ(linux_cli::ParseFocusLine("\xe6\xb8\xb8\xe6\x88\x8f\ta\tb").title, L"a\tb");
    EXPECT_EQ(linux_cli::ParseFocusLine("\xe6\xb8\xb8\xe6\x88\x8f\ta\tb").program, L"\u6e38\u620f");
}

// Our own pid names this test binary. A pid of 0 or a negative pid gives an empty name.
TEST(ProcessProgram, NamesTheExecutableOfAProcess) {
    EXPECT_EQ(linux_cli::ProgramOfProcess(::getpid()), L"qxkb_test");
    EXPECT_EQ(linux_cli::ProgramOfProcess(0), L"");
    EXPECT_EQ(linux_cli::ProgramOfProcess(-5), L"");
}

}  // namespace
}  // namespace qx::test
