// The manual page and the bash completion the build writes against what qxkb's own --help says:
// every command and option it lists is in both, and nothing else is.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "tests/linux/qxkb_process.h"

namespace qx::test {
namespace {

// What `qxkb PATH --help` lists.
struct Help {
    std::set<std::string> options;       // "-p", "--profile"; --help included
    std::set<std::string> positionals;   // "key"
    // Kept in help order. Only the part before a comma is stored, so "colour,color" stores
    // "colour".
    std::vector<std::string> commands;   // first spellings, "colour"
};

// Splits on any whitespace and drops empty pieces.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Joins with single spaces; no words give "". Used both for command paths and for failure
// messages.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Runs qxkb with the path followed by --help. A line starting in column 0 is a section heading. In
// indented lines, a first word starting with '-' is an option list split on commas, whatever the
// section: "-p,--profile" adds "-p" and "--profile". Other first words count only under
// Subcommands: or Positionals:.
Help ReadHelp(const QxkbHome& home, const std::vector<std::string>& path) {
    std::vector<std::string> args = path;
    args.push_back("--help");
    const ProcessResult result = home.Run(args);
    EXPECT_EQ(result.exitCode, 0) << Joined(path) << ": " << result.err;
    Help help;
    std::istringstream in(result.out);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != ' ') {
            section = line;
            continue;
        }
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0][0] == '-') {
            std::istringstream names(words[0]);
            for (std::string name; std::getline(names, name, ',');) help.options.insert(name);
        } else if (section == "Subcommands:") {
            help.commands.push_back(words[0].substr(0, words[0].find(',')));
        } else if (section == "Positionals:") {
            help.positionals.insert(words[0]);
        }
    }
    return help;
}

// qxkb and every command below it, as help lists them.
std::map<std::vector<std::string>, Help> AllHelp(const QxkbHome& home) {
    std::map<std::vector<std::string>, Help> all;
    std::vector<std::vector<std::string>> pending = {{}};
    while (!pending.empty()) {
        const std::vector<std::string> path = pending.back();
        pending.pop_back();
        all[path] = ReadHelp(home, path);
        for (const std::string& command : all[path].commands) {
            std::vector<std::string> below = path;
            below.push_back(command);
            pending.push_back(below);
        }
    }
    return all;
}

// The roff source as plain text: escapes and font changes taken out.
std::string Plain(const std::string& roff) {
    std::string text;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        if (roff[i] != '\\' || i + 1 >= roff.size()) {
            text += roff[i];
        } else if (roff[i + 1] == 'f' && i + 2 < roff.size()) {
            i += 2;
        } else if (roff[i + 1] == '-') {
            text += '-';
            ++i;
        } else if (roff[i + 1] == 'e') {
            text += '\\';
            ++i;
        } else if (roff[i + 1] == '&') {
            ++i;
        }
    }
    return text;
}

// The manual's text by section: "GLOBAL OPTIONS" and each command's ("macro create").
std::map<std::string, std::string> ManualSections(const std::string& roff) {
    std::map<std::string, std::string> sections;
    std::string current;
    std::istringstream in(Plain(roff));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
            current = line.substr(4);
            if (current.size() >= 2 && current.front() == '"') current = current.substr(1, current.size() - 2);
            // The entry is created even if no text follows, so a heading alone still counts as a
            // section.
            sections[current];
            continue;
        }
        sections[current] += line + "\n";
    }
    return sections;
}

// Whether text holds word as a whole word (an option, a command, an argument).
bool HasWord(const std::string& text, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const auto edge = [](char c) { return !(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'); };
        if ((at == 0 || edge(text[at - 1])) && (at + word.size() == text.size() || edge(text[at + word.size()]))) return true;
    }
    return false;
}

// What bash offers after line (the word being completed is the last, possibly empty).
std::set<std::string> Complete(const std::string& line) {
    const std::string script = "source '" QX_COMPLETION "'; COMP_WORDS=(" + line + "); COMP_CWORD=$((${#COMP_WORDS[@]}" +
                               (line.back() == ' ' ? "" : " - 1") + ")); " + (line.back() == ' ' ? "COMP_WORDS+=(''); " : "") +
                               "_qxkb; printf '%s\\n' \"${COMPREPLY[@]}\"";
    FILE* pipe = ::popen(("bash --norc --noprofile -s <<'QXEOF'\n" + script + "\nQXEOF\n").c_str(), "r");
    std::set<std::string> words;
    if (!pipe) return words;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string word = buffer;
        while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) word.pop_back();
        if (!word.empty()) words.insert(word);
    }
    ::pclose(pipe);
    return words;
}

// Every help path needs a manual section named by its joined path, with qxkb itself mapped to
// GLOBAL OPTIONS. Every option (except -h/--help) and every positional must appear in that section
// as a whole word.
TEST(CommandLineDocs, TheManualPageListsEveryCommandAndOptionOfTheHelp) {
    const QxkbHome home(std::filesystem::temp_directory_path() / "qxkb-docs-manual");
    const std::map<std::vector<std::string>, Help> help = AllHelp(home);
    ASSERT_GT(help.size(), 10u) << "qxkb --help lists its commands";
    const std::map<std::string, std::string> sections = ManualSections(ReadFile(QX_MANUAL));
    std::set<std::string> commandSections;
    for (const auto& [path, listed] : help) {
        const std::string name = path.empty() ? "GLOBAL OPTIONS" : Joined(path);
        if (!path.empty()) commandSections.insert(name);
        ASSERT_TRUE(sections.count(name)) << "no section " << name;
        const std::string& text = sections.at(name);
        for (const std::string& option : listed.options) {
            if (option == "-h" || option == "--help") continue;   // the global options say it once
            EXPECT_TRUE(HasWord(text, option)) << name << " lacks " << option;
        }
        for (const std::string& positional : listed.positionals) EXPECT_TRUE(HasWord(text, positional)) << name << " lacks " << positional;
        // qxkb's own commands each have their section; a command's subcommands are listed in its own.
        if (path.empty()) continue;
        for (const std::string& command : listed.commands) EXPECT_TRUE(HasWord(text, command)) << name << " lacks " << command;
    }
    EXPECT_TRUE(HasWord(sections.at("GLOBAL OPTIONS"), "--help"));
    // No section for a command the program does not have.
    for (const auto& [section, text] : sections) {
        // A section counts as a command when Plain leaves its name unchanged and it starts with a
        // lower-case letter, so "macro create" counts but "GLOBAL OPTIONS" does not.
        const bool isCommand = section == Plain(section) && !section.empty() &&
                               std::islower(static_cast<unsigned char>(section[0]));
        if (isCommand) EXPECT_TRUE(commandSections.count(section)) << "the manual describes " << section;
    }
    // man itself reads it without a warning.
    FILE* pipe = ::popen("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '" QX_MANUAL "' 2>&1 >/dev/null", "r");
    ASSERT_NE(pipe, nullptr);
    std::string warnings;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) warnings += buffer;
    EXPECT_EQ(::pclose(pipe), 0) << warnings;
    EXPECT_EQ(warnings, "");
}

TEST(CommandLineDocs, BashCompletesTheCommandsAndOptionsOfTheHelp) {
    const QxkbHome home(std::filesystem::temp_directory_path() / "qxkb-docs-completion");
    const std::map<std::vector<std::string>, Help> help = AllHelp(home);
    for (const auto& [path, listed] : help) {
        // For qxkb itself Joined is empty, giving "qxkb "; for a command it gives e.g. "qxkb macro
        // ".
        const std::string typed = "qxkb " + Joined(path) + (path.empty() ? "" : " ");
        // Typing "-" must offer exactly that help's options, --help included.
        EXPECT_EQ(Complete(typed + "-"), listed.options) << typed;
        const std::set<std::string> commands(listed.commands.begin(), listed.commands.end());
        if (!commands.empty()) EXPECT_EQ(Complete(typed), commands) << typed;
    }
    // Values, and commands found past options and their values and through an alias.
    const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
        {"qxkb --type ", {"1", "2", "3", "5", "6"}},
        {"qxkb --simulate n", {"none"}},
        {"qxkb --simulate 5 --wire-log log.txt sh", {"show"}},
        {"qxkb -t 5 macro cr", {"create"}},
        {"qxkb macro create hello --steps steps.txt --r", {"--repeat", "--repeat-delay"}},
        {"qxkb show --profile ", {}},
        {"qxkb color --h", {"--help"}},
        {"qxkb effect --list --j", {"--json"}},
    };
    // Each line must complete to exactly the expected set; "qxkb show --profile " expects nothing
    // offered.
    for (const auto& [typed, expected] : cases) EXPECT_EQ(Complete(typed), expected) << typed;
}

}  // namespace
}  // namespace qx::test
